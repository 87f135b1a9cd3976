/*
 * Plays small drawn boards through the collapser and compares what is left: the picture, the
 * reports, the sounds, the goal counts and the logged errors. Check runs tables of before and
 * after pictures through Play, while ClearBottomRow sets off a rocket so that what stands in the
 * bottom row goes off too. The later tests turn from pictures to the block action handler, which
 * runs queued tasks one after another. Rules meant for a whole test are set before its first board
 * is loaded.
 */
#include "PuzzleCore/Grid/BoardSignals.h"
#include "PuzzleCore/Grid/IBlockActionHandler.h"
#include "Support/BoardTest.h"

namespace Nalvo::PuzzleCore::Grid {

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Collapser : public Testing::BoardTest {
protected:
    // A picture lists its rows from the top down, so the last one is y = 0. Nothing drops into a
    // cleared cell in these results (500 / 500 ends as 500 / .), so a case shows the clears alone.
    struct Case {
        const char* Name;
        const char* Before;
        const char* After;
        std::string_view Rule = "NoRule";
    };

    void Check(std::initializer_list<Case> cases) {
        for (const auto& [name, before, after, rule] : cases) {
            // The rule is off after the case, whatever it was before, so a case must not name a
            // rule that its test has turned on for all cases. A failed EXPECT does not leave the
            // loop, so the rule is switched off even then.
            Rules().PutToggleRule(rule, true);
            EXPECT_EQ(Play({before}), after) << name;
            Rules().PutToggleRule(rule, false);
        }
    }

    /// Has a rocket in the bottom-left cell clear the bottom row.
    std::string ClearBottomRow(const Level& level) {
        Load(level);
        SetOff(0, 0);
        Settle();
        return Picture();
    }

    // Looks at the base grid alone, so overlays are not counted.
    int Count(BlockType type) { return SquareGridHelper::GetBlockCountOnGrid(Board().BaseGrid())[type]; }
};

TEST_F(Collapser, ClearsGroupsAndHitsWhatIsBesideThem) {
    // One collapse hits a neighbour once, however many of its blocks touch it: the 603 at (1,1)
    // has a 1 to its left and another below, yet goes down a single stage, to 601.
    Check({
        {"a small group stays", "1 1 2 2 2", "1 1 . . ."},
        {"only colours match", "100 100 100 / 600 600 600", "100 100 100 / 600 600 600"},
        {"a box beside two blocks loses one stage", "1 603 / 1 1", ". 601 / . ."},
        {"a box between two groups loses one stage", "1 603 2 / 1 # 2 / 1 # 2", ". 601 . / . # . / . # ."},
        {"only boxes, mailboxes and mist are hit", "605 700 300 / 1 1 1 / 501 2~ 2*", "605 700 300 / . . . / 501 2 2*"},
        {"mist shields a box", "600~ . . / 1 1 1", "600 . . / . . ."},
        {"no hits by rule", "600 2~ . / 1 1 1", "600 2~ . / . . .", RuleNames::DisableAdjacentTileMatching},
        {"mist breaks a group", "1 1~ 1", "1 1~ 1"},
        {"unless the rule lets it through", "1 1~ 1", ". . .", RuleNames::AllowMatchesUnderMist},
        {"eggs go on the bottom row", "500 / 500", "500 / ."},
    });

    // A hit mailbox stays a mailbox, so only its goal shows the hit.
    Play({.Picture = "605 700 300 / 1 1 1 / 501 2~ 2*", .Goals = {{GoalType::CollectibleIndestructibleStatic, 5}}});
    EXPECT_EQ(Goals().CountLeft(BlockType::CollectibleIndestructibleStatic), 4);
}

TEST_F(Collapser, ReportsGroupsInScanOrderAndTheirHitsAfterThem) {
    Play({"2 2 2 . / 600 .~ . . / 1 1 1 500"});

    // The scan starts at the bottom left and goes up row by row: the 1s and the egg at y = 0, then
    // the 2s at y = 2. The box at (0,1) lies between both colour groups, so it is reported twice,
    // once with the type of each group.
    EXPECT_THAT(m_reports, ElementsAre("collapsed 1 x3 at 0,0", "collapsed 500 x1 at 3,0", "collapsed 2 x3 at 0,2",
                                       "removed 1 x1 at 0,1", "removed 0 x1 at 1,1", "removed 2 x1 at 0,1"));
    EXPECT_THAT(m_sounds, ElementsAre(AudioClipEvent::EggCollect, AudioClipEvent::WoodenBoxBreak,
                                      AudioClipEvent::MistRemoved, AudioClipEvent::WoodenBoxBreak));
}

TEST_F(Collapser, AnchorsAMoveAtItsDropAndCountsStackedBlocksByRule) {
    Rules().PutToggleRule(RuleNames::MatchOverlappedBlocks, true);
    Play({"1 . 3 2 2"});

    // The dropped 1 waits until Settle, which leaves time to change the values that the collapse
    // will count. The 1s then make 3 + 1 = 4 and the 2s make 1 + 2 = 3, so a pair of cells is
    // enough. Both reports carry the cell of the drop, (1,0), although the 2s lie elsewhere.
    Drop(1, 0, 1);
    Board().BaseGrid()(0, 0).SetValue(3);
    Board().BaseGrid()(4, 0).SetValue(2);
    Settle();

    EXPECT_THAT(m_reports, ElementsAre("collapsed 1 x4 at 1,0 by player", "collapsed 2 x3 at 1,0 by player"));
}

TEST_F(Collapser, ClearsATappedGroupOfAnySizeWithoutCreditingTheGoals) {
    Play({.Picture = "1 600 2", .Goals = {{GoalType::CollectBlockOne, 5}}});

    // The collapse is complete when the call returns, as the picture is read without a Settle. A
    // lone block goes and the box beside it is hit, but the goal stays at 5.
    Board().Collapser()->TryCollapse(Board().GetSquareBlock(0, 0, true), true, true);

    EXPECT_EQ(Picture(), ". . 2");
    EXPECT_EQ(Goals().CountLeft(BlockType::BlockOne), 5);
}

TEST_F(Collapser, ClearsFullLinesAndSquares) {
    Rules().PutToggleRule(RuleNames::TetrisCollapse, true);
    // Columns count as lines too, so the empty top row is there to keep each of them open. The
    // geode covers two by two cells from its lower left one: the row at y = 1 is full with 1,
    // geode, geode, 1, although the 612 is written in the row below.
    Check({
        {"a wall leaves a line open", ". . . / 1 200 2", ". . . / 1 200 2"},
        {"a hidden cell fills it and stays", ". . . / 1 # 2", ". . . / . # ."},
        {"an overlay goes in place of its block", ". . . / 1 2~ 3*", ". . . / . 2 3"},
        {"borrins between a box and the edge are spared", ". . . . / 1 600 606 605", ". . . . / . . 606 605"},
        {"a borrin beside a colour is not", ". . . / 600 606 1", ". . . / . 605 ."},
        {"a geode loses a stage from any of its rows", ". . . . / 1 . . 1 / . 612 . .",
         ". . . . / . . . . / . 611 . ."},
        {"a square needs its rule", ". . . . / 1 2 3 . / 1 2 3 . / 1 2 3 .", ". . . . / 1 2 3 . / 1 2 3 . / 1 2 3 ."},
        {"a square", ". . . . / 1 2 3 . / 1 2 3 . / 1 2 3 .", ". . . . / . . . . / . . . . / . . . .",
         RuleNames::Allow3X3Matches},
    });

    Play({". 4 . / 1 2 3 / . 5 ."});
    // The middle row and the middle column are full together. They give one report and one sound,
    // and the cell that they share counts once: 3 + 3 - 1 = 5.
    EXPECT_THAT(m_reports, ElementsAre("collapsed 1 x5 at 0,1 by player"));
    EXPECT_THAT(m_sounds, ElementsAre(AudioClipEvent::ClearLine));
}

TEST_F(Collapser, MergesPairsIntoTheirLowerLeftCell) {
    Rules().PutToggleRule(RuleNames::MergeCollapse, true);
    // A merged block can join another pair: the two m1 in the left column become an m2 at (0,0),
    // which then takes the m2 on its right and becomes m3. With three m1 in a row the first two
    // merge and the third is left over.
    Check({
        {"a block joins one pair only", "m1 m1 m1", "m2 . m1"},
        {"what is merged merges on", "m1 . / m1 m2", ". . / m3 ."},
        {"the last level stays", "m3 m3", "m3 m3"},
        {"neighbours are hit", "m1 m1 601", "m2 . 600"},
    });

    Load({"m1 . m2"});
    // A stacked block of value 2 is a pair by itself, so it becomes m2 with no neighbour to merge
    // with.
    Board().BaseGrid()(0, 0).SetValue(2);
    Settle();
    EXPECT_EQ(Picture(), "m2 . m2");
}

TEST_F(Collapser, ReportsNoClearForWhatAnOverlayShields) {
    // In the geode case the full line is y = 1, with hidden cells at its ends and the upper half
    // of the geode between them. The overlay lies on the lower half and still shields the whole
    // geode. The walls keep all other lines open.
    Check({
        {"an egg", "500~", "500~"},
        {"a merge pair", "m1~ m1~", "m1~ m1~", RuleNames::MergeCollapse},
        {"half a merge pair", "m1 m1*", "m1 m1*", RuleNames::MergeCollapse},
        {"a geode", "200 200 200 200 / # . . # / 200 611* . 200", "200 200 200 200 / # . . # / 200 611* . 200",
         RuleNames::TetrisCollapse},
    });
    // An unchanged picture does not tell whether a clear was tried, so the log has to be free of
    // warnings as well.
    EXPECT_THAT(m_log.Messages(Engine::LogLevel::Warning), IsEmpty());
}

TEST_F(Collapser, ScattersATowersBlocksAroundItOrSaysThatItCannot) {
    ClearBottomRow({". . . . . / . . . . . / 100 . 609 . ."});
    EXPECT_EQ(Count(Blocks::Borrinlet), 3);
    // The cells that the three blocks take are not fixed, so only their distance from the tower at
    // (2,0) is checked.
    for (const SquareBlock& block : Board().BaseGrid()) {
        EXPECT_TRUE(block.IsEmpty() || (std::abs(block.X - 2) <= 1 && block.Y <= 1)) << Picture();
    }

    // The rocket and the tower leave two free cells and the wall stays, so one of the three blocks
    // finds no place and is logged.
    EXPECT_EQ(ClearBottomRow({"100 609 200"}), "608 608 200");
    EXPECT_THAT(TakeErrors(), ElementsAre("Couldn't spawn 1 CollectibleDestructibleFour"));
}

TEST_F(Collapser, FliesACopterAlongItsRowOrColumn) {
    std::set<std::string> outcomes;
    // The set keeps each distinct result, and both directions have to turn up, with nothing else.
    // If they were equally likely, twelve tries would miss one of them about once in 2048 runs.
    for (int attempt = 0; attempt < 12; ++attempt) outcomes.insert(ClearBottomRow({". . / 100 614"}));
    EXPECT_THAT(outcomes, testing::UnorderedElementsAre(". . / 608 608", ". 608 / . 608"));
}

TEST_F(Collapser, RunsTheActionOfEachBonusBlock) {
    Level recolour{.Picture = "1 4 1 / 100 800 .", .Spawns = {{BlockType::BlockThree, 1}}};
    Load(recolour);
    // Nothing settles the board here, so the queued action has to be started by hand. The 1s turn
    // into the only colour that spawns, while the 4 and the rocket stay.
    Board().Collapser()->RemoveBlocksByPowerUp({Board().GetSquareBlock(1, 0, true)}, false);
    Board().BlockActionHandler()->TryPlayAction();
    EXPECT_EQ(Picture(), "3 4 3 / 100 . .");

    EXPECT_EQ(ClearBottomRow({"1 2 3 / 100 801 ."}), "1 . 3 / . . .") << "a cross goes off in its cell";
    EXPECT_EQ(ClearBottomRow({"1 2 3 / . . . / 100 803 ."}), ". . . / . . . / 1 2 3") << "gravity runs once";

    std::vector<BlockType> signalled;
    Signals::Connect<BonusBlockActionSignal>(
        {this, [&](const auto& bonus) { signalled.push_back(bonus.BonusBlockAction); }});
    ClearBottomRow({"100 804"});
    EXPECT_THAT(signalled, ElementsAre(BlockType::RandomShapeBlocks));
}

TEST_F(Collapser, FliesPropellersIntoGapsTwiceEachWhenTheyGoTogether) {
    // Without this high minimum the blocks that the propellers drop would form groups and vanish
    // before they are counted.
    Rules().PutIntRule(RuleNames::CollapseBlockMinAmount, 99);
    EXPECT_EQ(ClearBottomRow({"2 . 2 2 / 100 805 . ."}), "2 1 2 2 / . . . .");

    ClearBottomRow({"2 . 2 2 / 100 805 805 805"});
    EXPECT_EQ(Count(BlockType::BlockOne), 5) << "six flights, and five gaps";
}

TEST_F(Collapser, StrikesTheFirstBlockThatAGoalStillNeeds) {
    // The 2 at (0,1) is scanned before the box at (1,1), but no goal asks for it. Once the only
    // goal is a colour that is not on the board, nothing is struck.
    Level level{.Picture = "600 . / 2 603 / 100 806", .Goals = {{GoalType::CollectibleDestructibleDynamic, 2}}};
    EXPECT_EQ(ClearBottomRow(level), "600 . / 2 601 / . .");
    EXPECT_THAT(m_reports, ElementsAre("removed 806 x1 at 1,0", "collapsed 603 x1 at 1,1"));

    level.Goals = {{GoalType::CollectBlockSix, 1}};
    EXPECT_EQ(ClearBottomRow(level), "600 . / 2 603 / . .");
}

TEST_F(Collapser, PlansNoDropIntoTheCellOfAStruckBlock) {
    // The firecracker goes first and strikes the borrinlet in the copter's column, whose other two cells are free.
    const Level level{.Picture = ". . . / . . 608 / 100 806 614",
                      .Goals = {{GoalType::CollectibleDestructibleSmall, 10}}};
    // The copter flies along its row or its column, and only the column holds the struck cell, so
    // the level is repeated to meet both.
    for (int attempt = 0; attempt < 24; ++attempt) {
        const std::string picture = ClearBottomRow(level);
        EXPECT_EQ(Count(Blocks::Borrinlet), 2) << "both of the copter's blocks stay: " << picture;
        EXPECT_EQ(Goals().CountLeft(Blocks::Borrinlet), 9) << "the struck borrinlet counts";
    }
}

TEST_F(Collapser, SendsAFendleWhoseCellIsTakenToAnotherGap) {
    Rules().PutToggleRule(RuleNames::FendleTilePropellerJump, true);
    Play({"5 6 ."});
    const SquareBlock taken(0, 0, BlockType::BlockTwo, 0, 0);

    // Both pairs aim at (0,0), which the 5 holds. The 5 must not be overwritten, and (2,0) is the
    // only gap, so just one 2 can land.
    Board().Collapser()->ManuallySpawnBlocks({{{1, 0, Blocks::Propeller, 0, 0}, taken}, {taken, taken}});
    Board().RequestCollapse();
    Settle();

    EXPECT_EQ(Picture(), "5 6 2");
}

TEST_F(Collapser, PlaysBlockActionsOneAtATimeAndOutlivesOneThatFails) {
    Play({"1"});
    std::string trace;
    // The text and the name are parameters because a coroutine keeps copies of its parameters,
    // whereas captures live in the lambda object. Overlapping steps would write "ab.." instead of
    // "a.b.".
    const auto step = [](std::string* text, char name) -> Task<> {
        *text += name;
        co_await Delay(100ms);
        *text += '.';
        if (name == 'a') throw std::runtime_error("late");
    };
    IBlockActionHandler& actions = *Board().BlockActionHandler();
    actions.EnqueueBlockAction([&] { return step(&trace, 'a'); });
    // With no co_await in its body this is a plain function, so it throws while being called,
    // before there is a task to wait for.
    actions.EnqueueBlockAction([]() -> Task<> { throw std::runtime_error("early"); });
    actions.EnqueueBlockAction([&] { return step(&trace, 'b'); });

    Board().RequestCollapse();
    Settle();

    EXPECT_EQ(trace, "a.b.");
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("late"), testing::HasSubstr("early")));
}

TEST_F(Collapser, AnActionLetGoAtALevelLoadDoesNotEndTheNextLevelsAction) {
    const auto wait = [](int milliseconds) -> Task<> { co_await Delay(std::chrono::milliseconds(milliseconds)); };
    Play({"1"});
    IBlockActionHandler& actions = *Board().BlockActionHandler();
    actions.EnqueueBlockAction([&] { return wait(100); });
    ASSERT_TRUE(actions.TryPlayAction());

    Load({"1"});
    EXPECT_FALSE(actions.IsRunningAction());
    actions.EnqueueBlockAction([&] { return wait(500); });
    ASSERT_TRUE(actions.TryPlayAction());

    // The first action has ended by now, and the second is still under way.
    RunFrames(15);
    EXPECT_TRUE(actions.IsRunningAction());
    // TryPlayAction is also true while an action is under way, and false once none runs or waits.
    EXPECT_TRUE(actions.TryPlayAction());
    RunFrames(30);
    EXPECT_FALSE(actions.IsRunningAction());
    EXPECT_FALSE(actions.TryPlayAction());
}

TEST_F(Collapser, AnActionThatIsCalledOffCountsAsEnded) {
    const auto waitUntilCalledOff = [](CancellationToken token) -> Task<> {
        // The loop below has no end of its own, so only the token can finish this task.
        co_await EndWith(std::move(token));
        for (;;) co_await NextFrame();
    };
    Play({"1"});
    CancellationSource calls;
    IBlockActionHandler& actions = *Board().BlockActionHandler();
    actions.EnqueueBlockAction([&] { return waitUntilCalledOff(calls.Token()); });
    ASSERT_TRUE(actions.TryPlayAction());
    RunFrames(2);
    ASSERT_TRUE(actions.IsRunningAction());

    calls.Cancel();
    RunFrames(2);
    EXPECT_FALSE(actions.IsRunningAction());
    EXPECT_FALSE(actions.TryPlayAction());
}

}  // namespace

}  // namespace Nalvo::PuzzleCore::Grid
