/*
 * Checks the content against the names that the code relies on: rules against the text of a
 * header, clips and animation events against lists kept here. The constructor loads the scenes and
 * service templates, and the tests then search what Content::Current() holds. Content that none of
 * these files brings in is therefore not looked at.
 */
#include <fstream>
#include <set>

#include "App/GameMode.h"
#include "Engine/Animation/ClipPlayer.h"
#include "PuzzleCore/Rules/GameRules.h"
#include "Support/EngineTest.h"

namespace Nalvo::Testing {
namespace {

using namespace Engine;

/// Loads every scene, and with them all that they name; a file that is missing or wrong fails the test here.
class ShippedContent : public EngineTest {
protected:
    ShippedContent() {
        for (const char* folder : {"scenes", "templates/services"}) {
            for (const auto& file : std::filesystem::directory_iterator(ContentFolder() / folder)) {
                // Content is asked for by its path below the content folder without the extension,
                // so the stem is enough.
                const std::string name = file.path().stem();
                if (!IsOnlyIncluded(name)) Content::Current().Load<Template>(Format("{0}/{1}", folder, name));
            }
        }
    }

    /// Every component of the type with that name, in all templates.
    static std::vector<Ref<Component>> Authored(std::string_view typeName) {
        std::vector<Ref<Component>> found;
        for (const Ref<Template>& source : Content::Current().Loaded<Template>()) {
            for (const auto& component : source->Root().GetComponentsInChildren<Component>(Inactive::Include)) {
                // On a reference to a polymorphic object typeid gives the type of the object
                // itself, not Component. The match is exact: types derived from the named one are
                // not found.
                const Component& instance = *component;
                if (TypeRegistry::ShortName(typeid(instance)) == typeName) found.push_back(component);
            }
        }
        return found;
    }

private:
    // These two are not loaded by themselves. Another file meant only for inclusion has to be
    // added here, or the constructor will load it on its own.
    static bool IsOnlyIncluded(std::string_view name) { return name == "main-base" || name == "dialog"; }
};

TEST_F(ShippedContent, EveryRuleIsOneThatTheCodeReads) {
    std::ifstream header(std::filesystem::path(FENDLE_SOURCE_FOLDER) / "src/PuzzleCore/Rules/RuleNames.h");
    // The header is searched as plain text. A rule counts as read if its name stands there between
    // double quotes, so a name that is merely part of a longer one does not pass.
    const std::string names(std::istreambuf_iterator<char>(header), {});
    const std::set<std::string> colours = {"BlockOne", "BlockTwo", "BlockThree", "BlockFour", "BlockFive"};
    const auto check = [&](const auto& rules, const std::string& file) {
        for (const auto& rule : rules) {
            const std::string& name = rule.GetName();
            // Names of points are made of a prefix and a colour and need not stand in the header.
            // CollectPointsBlockOne loses the 13 letters of CollectPoints, and BlockOne is in the
            // set. The prefix is tested first, which keeps substr from throwing on shorter names.
            const bool isPoints = name.starts_with("CollectPoints") && colours.contains(name.substr(13));
            EXPECT_TRUE(isPoints || names.find('"' + name + '"') != std::string::npos) << name << " in " << file;
        }
    };

    const auto sets = Content::Current().Loaded<PuzzleCore::Rules::GameRules>();
    // Guards against an empty pass: with no rule sets loaded, the loop below would check nothing.
    ASSERT_GT(sets.size(), App::GameModes.size());
    for (const auto& set : sets) {
        check(set->ToggleRules(), set->Path());
        check(set->IntRules(), set->Path());
        check(set->FloatRules(), set->Path());
    }
}

TEST_F(ShippedContent, EveryClipThatTheCodeNamesIsThere) {
    const std::pair<const char*, std::vector<const char*>> needs[] = {
        {"BlockerView", {"Hit1", "Idle", "Spent", "SpentIdle"}},
        {"ExplosiveView", {"Spawn", "Idle", "Triggered", "Activation", "Merge", "MergeActivation"}},
        {"MovesLabel", {"Warning", "Stop", "Charge", "SpawnShape", "Idle", "Warn"}},
    };
    for (const auto& [type, clips] : needs) {
        const std::vector<Ref<Component>> users = Authored(type);
        // Without this, a type that was renamed or is no longer used would leave nothing to check,
        // and the test would pass.
        EXPECT_FALSE(users.empty()) << type;
        for (const Ref<Component>& user : users) {
            const auto players = user->Owner().GetComponentsInChildren<ClipPlayer>(Inactive::Include);
            for (const char* clip : clips) {
                // The clips may be spread over several players; each needs to be in just one of
                // them.
                EXPECT_TRUE(std::ranges::any_of(players, [clip](const auto& player) { return player->HasClip(clip); }))
                    << user->Owner().Path() << " lacks " << clip;
            }
        }
    }
}

TEST_F(ShippedContent, EveryAnimationEventThatTheCodeWaitsForIsRaised) {
    std::set<std::string> raised;
    for (const Ref<Clip>& clip : Content::Current().Loaded<Clip>()) {
        for (const Clip::TimedCall& event : clip->Events()) {
            const auto argument = event.Source.Find("argument");
            // Events without an argument, or with one that is not a string, are passed over.
            if (argument && argument->IsString()) raised.insert(argument->String());
        }
    }
    EXPECT_THAT(raised, testing::IsSupersetOf({"LooseFendle", "UpdateLevel"}));
}

}  // namespace
}  // namespace Nalvo::Testing
