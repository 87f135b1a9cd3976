/*
 * Checks how goals and moves are counted, partly by reporting collapsed tiles straight to the
 * goals and partly by playing boards. Listeners and rules are put in place before the level loads,
 * because loading already announces the moves. Several tests start with no moves at all, so that
 * whether the level survives shows which check came first.
 */
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "PuzzleCore/Grid/BoardSignals.h"
#include "PuzzleCore/Grid/MovesSignals.h"
#include "Support/BoardTest.h"

namespace Nalvo::PuzzleCore::Grid {

namespace {

using enum BlockType;
using testing::ElementsAre;

class Goal : public Testing::BoardTest {
protected:
    // Reports a single block of value 1 without touching the board. The id is what lets the goals
    // recognise a block that they have already counted.
    void Report(BlockType type, int id, bool ignoreBlockId = false) {
        Goals().ReportTilesCollapsed({{{0, 0, type, id, 1}}, type, 0, 0, false, true, false, ignoreBlockId});
    }

    void EarnPoints(int threshold) {
        // One name serves as both a toggle and a number: the toggle turns collecting on, and the
        // number is the price of a move in points. Only the first colour is given a worth here,
        // two points a block.
        Rules().PutToggleRule(RuleNames::CollectBlocksForMoves, true);
        Rules().PutIntRule(RuleNames::CollectBlocksForMoves, threshold);
        Rules().PutIntRule("CollectPointsBlockOne", 2);
    }
};

TEST_F(Goal, CountsEachBlockOnceTowardItsOwnGoalAndTheAnyColourGoal) {
    Load({.Picture = "1", .Goals = {{GoalType::CollectBlockTwo, 2}, {GoalType::CollectAnyBlock, 20}}});

    // The any-colour goal goes from 20 to 19 with the first report and stays there for the
    // repeated id. It reaches 18 when the id is ignored, which also completes the second colour,
    // so block 2 adds nothing.
    Report(BlockTwo, 1);
    Report(BlockTwo, 1);
    EXPECT_EQ(Goals().CountLeft(BlockTwo), 1);
    Report(BlockTwo, 1, true);
    Report(BlockTwo, 2);
    EXPECT_EQ(Goals().CountLeft(RandomBlock), 18) << "a completed colour adds nothing more";

    Report(BlockThree, 3);
    Report(Blocks::Egg, 4);
    Report(RandomBlock, 5);
    EXPECT_EQ(Goals().CountLeft(RandomBlock), 15);
    // The any-colour goal is still open, so one completed goal does not end the level.
    EXPECT_EQ(Board().GetGridState(), GridState::Active);
}

TEST_F(Goal, ComesFromTheLevelOncePerBlockType) {
    Load({.Picture = "1",
          .Goals = {{GoalType::CollectibleDestructible2X2, 2},
                    {GoalType::None, 1},
                    {GoalType{77}, 1},
                    {GoalType::CollectibleDestructibleSmall, 1},
                    {GoalType::CollectibleDestructible2X2, 9}}});

    // None and the unknown 77 are dropped without an error. The second 2X2 goal is logged, and the
    // first one keeps its amount of 2.
    EXPECT_THAT(Goals().GetGoalTypes(), ElementsAre(CollectibleDestructible2X2One, Blocks::Borrinlet));
    EXPECT_EQ(Goals().CountLeft(CollectibleDestructible2X2One), 2);
    EXPECT_THAT(TakeErrors(), ElementsAre("Multiple addition of same goal not supported"));
}

TEST_F(Goal, KeepsItsOldNumberOnShowUntilTheFlierLands) {
    Play({.Picture = "500", .Goals = {{GoalType::CollectibleIndestructibleDynamic, 5}}});
    const auto label = Goals().GetGoalLabel(Blocks::Egg)->Owner().GetComponent<Engine::Text>();

    // The count drops at once, while the label waits for the flight, so code that needs the true
    // number must not read the label.
    EXPECT_EQ(Goals().CountLeft(Blocks::Egg), 4);
    EXPECT_EQ(label->GetText(), "5");
    RunSeconds(1.0);
    EXPECT_EQ(label->GetText(), "4");
}

TEST_F(Goal, WarnsOfLowMovesAndAsksForTheTutorialOnceTheBoardIsIdle) {
    std::vector<std::string> heard;
    Signals::Connect<MovesChangedSignal>({this, [&](const auto& moves) {
                                              heard.push_back(
                                                  Format(moves.LowMovesWarning ? "{0} low" : "{0}", moves.MovesLeft));
                                          }});
    Signals::Connect<DynamicTutorialSignal>(
        {this, [&](const auto& tutorial) { heard.push_back(Engine::NameOf(tutorial.TutorialType)); }});

    Load({.Picture = "1", .Moves = 5});
    for (int moves = 0; moves < 3; ++moves) Board().MoveUsed();
    Settle();

    // The warning comes with every change from 3 moves down, but the tutorial is asked for once,
    // after all three moves.
    EXPECT_THAT(heard, ElementsAre("5", "4", "3 low", "2 low", "LowMovesAmount"));
}

TEST_F(Goal, LetsAModeKeepPlayGoingWithoutMoves) {
    bool isOut = false;
    Goals().CustomCheckIfOutOfMoves = [&isOut] { return isOut; };
    // The level has no moves from the start, so only the custom check keeps it open.
    Play({.Picture = "1", .Moves = 0});
    EXPECT_TRUE(Board().CanDrag());

    isOut = true;
    EXPECT_TRUE(RunUntil([this] { return !Board().HasLevel(); }, 1.0));
}

TEST_F(Goal, TurnsPointsIntoMovesBeforeTheLevelCanRunOut) {
    EarnPoints(5);
    Play({.Picture = "1 1 1 1 1 1 2 2 2", .Moves = 0});

    EXPECT_TRUE(Board().IsAtRest());
    // Six 1s at two points each give 12 points. That buys two moves at 5 points and leaves 2
    // points, which fill the bar to 2 / 5 = 0.4.
    EXPECT_EQ(Goals().MovesLeft(), 2);
    EXPECT_EQ(Goals().MovesPurchased(), 0);
    EXPECT_FLOAT_EQ(FindObject("Bar")->GetComponent<Engine::Image>()->FillAmount(), 0.4f);
}

TEST_F(Goal, CollectsNoPointsThatCouldNeverMakeAMove) {
    // A price of zero would mean a division by zero. No move comes of the three blocks, so the
    // level ends for want of moves.
    EarnPoints(0);
    Play({.Picture = "1 1 1", .Moves = 0});
    EXPECT_FALSE(Board().HasLevel());
}

}  // namespace

}  // namespace Nalvo::PuzzleCore::Grid
