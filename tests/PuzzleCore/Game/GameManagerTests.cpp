/*
 * Plays the game manager through whole flows: what comes after a level, how the rules steer it,
 * what happens when a step of the meta sequence fails, and what the labels show meanwhile. Rules
 * and player data are set before StartFlow, so that the flow starts with them. Most checks then
 * depend on exact numbers of frames or seconds, so adding a frame can change what is tested.
 */
#include "Engine/Core/Time.h"
#include "PuzzleCore/Game/FlowTest.h"
#include "PuzzleCore/Game/IMetaStep.h"
#include "PuzzleCore/Grid/MovesSignals.h"
#include "PuzzleCore/UI/LivesLabel.h"
#include "PuzzleCore/UI/PlayerIntDataLabel.h"
#include "Support/AllocationCounter.h"

namespace Nalvo::PuzzleCore::Game {
namespace {

using enum GameStateChangeSource;
using enum PlayerDataKeys;

struct FailingStep final : Engine::Component, IMetaStep {
    int Priority() const override { return -5; }
    Task<> Run() override {
        // Failing a frame later puts the error inside a running sequence instead of in the call
        // that starts the step.
        co_await NextFrame();
        throw std::runtime_error("stuck");
    }
};

class GameManagerTest : public FlowTest {
protected:
    GameManagerTest() : FlowTest([](Engine::TypeRegistry& types) { types.Add<FailingStep>(); }) {
        // Stored player data survives a restart, so setting this once also serves the test that
        // restarts for each case.
        PlayerData::SetFlag(PlayerDataFlags::MetaStarChestTutorial);
    }
};

TEST_F(GameManagerTest, WhatFollowsALevel) {
    const struct {
        const char* Name;
        int LevelIndex;
        int Lives;
        bool AlwaysMeta;
        bool Bot;
        GameStateChangeSource Source;
        bool ShowsMeta;
        int LivesAfter;
    } cases[] = {
        {"locked: the next level, free", 2, 3, true, false, None, false, 3},
        {"unlocked: the meta screen", 3, 3, true, false, ExitLevelPopup, true, 3},
        {"a replay skips it", 3, 3, true, false, RetryLevelPopup, false, 2},
        {"so can the rule", 3, 1, false, false, None, false, 0},
        {"but not without a life", 3, 0, false, false, RetryLevelPopup, true, 0},
        {"the bot plays on regardless", 3, 0, true, true, None, false, 0},
    };
    // A life is spent just where a level starts with the meta screen unlocked and no bot: the
    // replay goes from 3 lives to 2, and the fourth case from 1 to 0. At index 2 the next level is
    // free.
    for (const auto& [name, levelIndex, lives, alwaysMeta, bot, source, showsMeta, livesAfter] : cases) {
        SCOPED_TRACE(name);
        Restart();
        PrepareRun();
        m_rules->PutToggleRule("AlwaysMoveToMeta", alwaysMeta);
        m_rules->PutToggleRule("JellyBot", bot);
        PlayerData::SetInt(LivesAmount, lives);
        StartFlow(levelIndex);
        RunFrames();
        // Forgets any level that the opening of the game has started, so that the count covers
        // what follows EndLevel.
        m_levelsStarted = 0;

        EndLevel(source);
        EXPECT_EQ(m_levelsStarted, 0) << "the board must hear of the end before the next start";
        RunFrames();
        EXPECT_EQ(m_manager->IsShowingMeta(), showsMeta);
        EXPECT_EQ(m_levelsStarted, showsMeta ? 0 : 1);
        EXPECT_EQ(LifeManager::LivesAmount(), livesAfter);
    }
}

TEST_F(GameManagerTest, WithoutAPeriodForLivesTheGameOpensInALevel) {
    m_rules->PutIntRule("LifeRegenerationTime", 0);
    // Index 9 is far beyond the unlocking at 3, so without the zero period the meta screen would
    // be available.
    StartFlow(9);
    RunFrames();
    EXPECT_EQ(m_levelsStarted, 1);
}

TEST_F(GameManagerTest, TheTimeScaleFollowsItsRuleAlone) {
    m_rules->PutFloatRule("TimeScale", 2.0f);
    m_rules->PutFloatRule("CascadeDelay", 0.0f);
    StartFlow(0);
    EXPECT_EQ(Time::Scale(), 2.0f);

    m_rules->SetFloatRuleState("TimeScale", 0.5f);
    // Changing another float rule while the game runs must leave the scale at 0.5. The new scale
    // applies at once, as no frame runs before the check.
    m_rules->SetFloatRuleState("CascadeDelay", 3.0f);
    EXPECT_EQ(Time::Scale(), 0.5f);
}

TEST_F(GameManagerTest, AStepThatFailsGivesThePlayButtonBack) {
    // The step is found and run although its object is inactive.
    Spawn(R"({"active": false, "components": {"FailingStep": {}}})");
    StartFlow(5);
    RunFrames();
    // This press starts no level. Once the failure has been logged, the second press must work, or
    // the player would be stuck on the meta screen.
    m_manager->StartLevelButton();
    RunFrames(2);
    EXPECT_EQ(m_levelsStarted, 0);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("stuck")));

    m_manager->StartLevelButton();
    RunFrames();
    EXPECT_EQ(m_levelsStarted, 1);
}

TEST_F(GameManagerTest, LivesThatCameBackWhileTheGameWasClosedCount) {
    PlayerData::SetInt(LivesAmount, 0);
    // Four whole periods have passed and 1739 seconds of the fifth, which gives 4 lives and leaves
    // 1800 - 1739 = 61 seconds, shown as 01:01.
    PlayerData::SetLong(LivesLastRegenerationTime, Time::UnixSeconds() - 4 * 1800 - 1739);
    StartFlow(5);
    EXPECT_TRUE(RunUntilSequenceEnds());
    EXPECT_EQ(TextOf("Amount"), "4");
    EXPECT_EQ(TextOf("Value"), "01:01");

    RunSeconds(62);
    EXPECT_EQ(TextOf("Amount"), "5");
    EXPECT_EQ(TextOf("Value"), "MAX");
    // Minutes run on past 59, since the format has no hours.
    EXPECT_EQ(UI::LivesLabel::GetFormattedTime(7200), "120:00");
}

TEST_F(GameManagerTest, TheMetaScreenAllocatesNothingWhileItCountsDown) {
    // With 2 lives the countdown is running, so its label keeps changing while allocations are
    // counted.
    PlayerData::SetInt(LivesAmount, 2);
    StartFlow(5);
    RunSeconds(3);
    // Made after three seconds, so that what the screen allocates on opening is left out.
    const Testing::AllocationCounter allocations;
    RunSeconds(3);
    EXPECT_EQ(allocations.Count(), 0u);
}

TEST_F(GameManagerTest, TheCounterHoldsTheOldLevelUntilItsClipSaysSo) {
    // The number shown is the index plus one, so index 3 ends at 4 after a short stay at 3.
    StartFlow(3);
    RunSeconds(0.5);
    EXPECT_EQ(TextOf("Number"), "3") << "just unlocked, it starts a level back";
    RunSeconds(1);
    EXPECT_EQ(TextOf("Number"), "4");

    PlayerData::SetInt(CurrentLevelIndex, 4);
    EndLevel();
    RunSeconds(0.2);
    EXPECT_EQ(TextOf("Number"), "4");
    RunSeconds(1);
    EXPECT_EQ(TextOf("Number"), "5");

    EndLevel();
    RunSeconds(2);
    // One haptic belongs to each of the two changes of number, from 3 to 4 and from 4 to 5.
    EXPECT_EQ(m_platform->Haptics().Played().size(), 2u) << "nothing plays for the same level again";
}

TEST_F(GameManagerTest, APauseStopsNewRefreshesButNotOneUnderWay) {
    const auto label = Spawn(R"({"name": "Purse", "components": {"Text": {}, "PlayerIntDataLabel":
        {"label": ".", "dataKey": "SoftCoinAmount", "format": "x{0}", "offset": 1}}})")
                           ->GetComponent<UI::PlayerIntDataLabel>();
    // The label is paused before its first frame and must still show its first value: a balance of
    // 0 plus the offset of 1.
    label->Pause(true);
    RunFrames();
    EXPECT_EQ(TextOf("Purse"), "x1");

    PlayerData::SetInt(SoftCoinAmount, 8);
    label->UpdateValue(true).Forget();
    // The refresh asked for during the pause is held back; ending the pause shows 8 + 1 without
    // another frame.
    EXPECT_EQ(TextOf("Purse"), "x1");
    label->Pause(false);
    EXPECT_EQ(TextOf("Purse"), "x9");
}

TEST_F(GameManagerTest, TheMovesCardWarnsWhileMovesAreLow) {
    StartFlow(0);
    RunFrames();
    for (const bool isLow : {true, false}) {
        Signals::Send(Grid::MovesChangedSignal{3, isLow});
        EXPECT_EQ(FindObject("Alarm")->IsActive(), isLow);
    }
}

}  // namespace
}  // namespace Nalvo::PuzzleCore::Game
