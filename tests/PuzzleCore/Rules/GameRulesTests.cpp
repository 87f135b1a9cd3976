/*
 * Loads rule sets from substituted JSON and checks how they inherit, how values are limited and
 * announced, and how a container chooses the set in force. The constructor registers the three
 * texts first and loads the container last, since loading it draws in the other two. Each test
 * then reads or changes the set that is current.
 */
#include <gmock/gmock.h>

#include "Engine/Scene/Content.h"
#include "PuzzleCore/Rules/GameRulesContainer.h"

namespace Nalvo::PuzzleCore::Rules {

namespace {

/// Rule sets need no engine but the content, so these also run where the engine cannot, as on arm64.
class RuleSets : public testing::Test, public Engine::Object {
protected:
    RuleSets() {
        m_content.Substitute("test/base.json", R"({"toggleRules": {"A": true, "B": true},
                                    "intRules": {"C": 7, "Limited": {"value": 9, "min": 1, "max": 5}}})");
        m_content.Substitute("test/changed.json",
                             R"({"include": "test/base", "toggleRules": {"B": false}, "floatRules": {"C": 0.5}})");
        // Index 7 lies beyond the list, and the last set, changed, comes into force. The null
        // keeps its place, so changed has index 2.
        m_content.Substitute("test/sets.json",
                             R"({"rules": ["test/base", null, "test/changed"], "currentRuleIndex": 7})");
        m_sets = m_content.Load<GameRulesContainer>("test/sets");
    }

    // Declared before the container, so it is created first and outlives it.
    Engine::Content m_content{{}, {}};
    Ref<GameRulesContainer> m_sets;
};

TEST_F(RuleSets, BuildOnAnotherSetAndReadMissingRulesAsZero) {
    const GameRules& rules = *m_sets->GetCurrentRule();
    EXPECT_TRUE(rules.GetToggleRuleState("A"));
    EXPECT_FALSE(rules.GetToggleRuleState("B"));
    // C exists as an int and as a float but not as a toggle. Each kind has its own names, and
    // these are case-sensitive, as the lookup of c shows.
    EXPECT_FALSE(rules.GetToggleRuleState("C"));
    EXPECT_EQ(rules.GetIntRuleValue("C"), 7);
    EXPECT_EQ(rules.GetFloatRuleValue("C"), 0.5f);
    EXPECT_EQ(rules.GetIntRuleValue("c"), 0);
}

TEST_F(RuleSets, AnnounceEachChangeAndHoldItToItsLimits) {
    GameRules& rules = *m_sets->GetCurrentRule();
    std::vector<int> heard;
    rules.OnIntRuleChanged += {this, [&heard](const auto& rule) { heard.push_back(rule.GetState()); }};
    // The limits do not apply to the value as loaded: 9 stands although the maximum is 5.
    EXPECT_EQ(rules.GetIntRuleValue("Limited"), 9);

    rules.SetIntRuleState("Limited", 8);
    rules.SetIntRuleState("Limited", -2);
    rules.SetIntRuleState("Absent", 3);
    rules.PutIntRule("Added", 4);

    // 8 is cut to 5 and -2 raised to 1, and listeners hear the limited value. Setting an absent
    // rule neither adds nor announces it, whereas PutIntRule does both.
    EXPECT_THAT(heard, testing::ElementsAre(5, 1, 4));
    EXPECT_FALSE(rules.HasIntRule("Absent"));
}

TEST_F(RuleSets, StayInForceWhenAnIndexNamesNoOther) {
    EXPECT_EQ(m_sets->GetCurrentRule()->Name(), "changed");
    // Index 0 selects base. After that, -1 and 3 are out of range and 1 is the null entry, so base
    // stays.
    for (const int index : {0, -1, 1, 3}) m_sets->SetRuleIndex(index);
    EXPECT_EQ(m_sets->GetCurrentRule()->Name(), "base");
}

}  // namespace

}  // namespace Nalvo::PuzzleCore::Rules
