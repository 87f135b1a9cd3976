/*
 * Follows the board's tick from one action to the next: matching, cascades, power-ups, spawning,
 * hints and drags. The fixture records each completed action with its time, so tests can compare
 * both the order and the pace. Further tests check what surrounds the tick, such as which views
 * are rebuilt, how the camera fits the board, which grid a drag writes to, and that an idle board
 * allocates nothing.
 */
#include "Engine/Core/Time.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/UI/Text.h"
#include "Puzzle/Utils/AppSignals.h"
#include "PuzzleCore/Game/PlayerData/PlayerData.h"
#include "PuzzleCore/Grid/Shape/BlockShape.h"
#include "PuzzleCore/Grid/Spawning/SquareGridTopRowSpawner.h"
#include "Support/AllocationCounter.h"
#include "Support/BoardTest.h"

namespace Nalvo::PuzzleCore::Grid {

namespace {

using enum GameTickAction;
using testing::ElementsAre;

class Tick : public Testing::BoardTest {
protected:
    Tick() {
        // The two lists grow together, so an index names the same tick in both. ForgetTicks must
        // clear both for that reason.
        Board().OnCompletedGameTickAction += {this, [this](GameTickAction action) {
                                                  m_actions.push_back(action);
                                                  m_times.push_back(Time::Now());
                                              }};
    }

    void ForgetTicks() {
        m_actions.clear();
        m_times.clear();
    }

    // Needs a cell that shows a block, as the tile of an empty cell has no child to return.
    Ref<Engine::SceneObject> ViewAt(int x, int y) const { return Board().GetTile(x, y)->Content()->Child(0); }

    std::vector<GameTickAction> m_actions;
    std::vector<double> m_times;
};

TEST_F(Tick, FollowsAMoveThroughItsClearAndItsCascade) {
    Play({.Picture = "2 . . / 1 1 .", .RuleIndex = 1});
    ForgetTicks();

    Drop(2, 0, 1);
    Settle();

    // The first Collapse finds the three 1s and BlockAction removes them. The Collapse after that
    // finds nothing, so the 2 falls in Cascade, and one more Collapse without a match leads back
    // to Idle.
    EXPECT_THAT(m_actions, ElementsAre(Idle, GameTickAction::Drag, Collapse, GameTickAction::BlockAction, Collapse,
                                       Cascade, Collapse, Idle));
    EXPECT_EQ(Picture(), ". . . / 2 . .");
}

TEST_F(Tick, PacesPowerUpsByTheRules) {
    Rules().PutFloatRule(RuleNames::GravityStepInterval, 0.1f);
    Rules().PutFloatRule(RuleNames::PowerUpActivationDelay, 0.5f);
    Play({"100 103"});
    // Set after the level has loaded, unlike the two rules above, so the new interval must be
    // picked up while playing.
    Rules().SetFloatRuleState(RuleNames::PowerUpActivationInterval, 0.3f);
    ForgetTicks();

    SetOff(0, 0);
    Settle();

    // PowerUps is also a method of the fixture and would hide the enumerator, hence the qualified
    // name.
    const auto powerUps = GameTickAction::PowerUps;
    ASSERT_THAT(m_actions, ElementsAre(Idle, Collapse, powerUps, powerUps, powerUps, Cascade, Collapse, Idle));
    // The first gap is the 0.1 step and the second the 0.5 delay. The two of 0.4 equal the 0.3
    // interval plus one step. Gaps after the Cascade are not checked.
    const double expectedGaps[] = {0.1, 0.5, 0.4, 0.4, 0.2};
    for (std::size_t i = 0; i < std::size(expectedGaps); ++i) {
        EXPECT_NEAR(m_times[i + 1] - m_times[i], expectedGaps[i], 0.02) << i;
    }
}

TEST_F(Tick, StopsClearingWhenTheRefillWouldMatchForEver) {
    // Only 1s can spawn, so each refill is a new match. The board has to give up, log a warning
    // and leave the last refill in place.
    EXPECT_EQ(Play({.Picture = ". . .", .Spawns = {{BlockType::BlockOne, 1}}}), "1 1 1");
    EXPECT_THAT(m_log.Messages(Engine::LogLevel::Warning), ElementsAre(testing::HasSubstr("without coming to rest")));
}

TEST_F(Tick, SpawnsThroughHiddenCellsButNotIntoAGeode) {
    Rules().PutIntRule(RuleNames::CollapseBlockMinAmount, 99);
    Board().Owner().AddComponent<SquareGridTopRowSpawner>();
    // The cell under the hidden one is filled. The three empty cells above and beside the 611 stay
    // empty, as they count as part of the geode.
    EXPECT_EQ(Play({.Picture = "# . . / . 611 .", .Spawns = {{BlockType::BlockTwo, 1}}}), "# . . / 2 611 .");
}

TEST_F(Tick, SpawnsALevelsSequenceFirstAndRefillsOtherColumnsWhileItsPlanIsStuck) {
    Rules().PutIntRule(RuleNames::CollapseBlockMinAmount, 99);
    PlayerData::SetInt(PlayerDataKeys::CurrentLevelIndex, 3);
    LoadCurrentLevel();
    Settle();
    EXPECT_EQ(Picture(), "6 5 1 1 / 1 1 1 1");

    // Dropping type 0 empties the top right cell. Its return to 1 shows that this column is still
    // refilled.
    Drop(3, 1, 0);
    Settle();
    EXPECT_EQ(Picture(), "6 5 1 1 / 1 1 1 1");
}

TEST_F(Tick, AsksForAHintAfterIdlingAndReshufflesWhenThereIsNone) {
    Rules().PutIntRule(RuleNames::ActivateHelpSeconds, 3);
    Play({.Picture = "1 600 2", .Spawns = {{BlockType::BlockSix, 1}}});

    // 2.9 seconds stay just under the limit of 3, and the next 0.2 pass it.
    RunSeconds(2.9);
    EXPECT_EQ(Picture(), "1 600 2");
    RunSeconds(0.2);
    Settle();

    // Block six is the only type in the table, which makes the result of the reshuffle
    // predictable. The 600 keeps its place.
    EXPECT_EQ(Picture(), "6 600 6");
    EXPECT_EQ(FindObject("Message")->GetComponent<Engine::Text>()->GetText(), "No valid moves\nShuffling the board");
    RunSeconds(2.1);
    EXPECT_FALSE(FindObject("Message"));
}

TEST_F(Tick, KeepsTheViewsOfCellsThatDidNotChange) {
    Play({"2 1 1 . 601"});
    const Ref<Engine::SceneObject> untouched = ViewAt(0, 0);

    Drop(3, 0, 1);
    Settle();

    // Compares the object itself, not its name, so a view rebuilt with the same look would fail.
    EXPECT_EQ(ViewAt(0, 0), untouched);
    EXPECT_EQ(ViewAt(4, 0)->Name(), "600");
    EXPECT_EQ(Board().GetTile(1, 0)->Content()->ChildCount(), 0);
}

TEST_F(Tick, CentresTheBoardAndFitsTheCameraToIt) {
    Load({". . . . . . . . . / . . . . . . . . ."});

    // The board is centred on the origin: with 9 columns and 2 rows, tile (8, 1) lies at 8 - 4 = 4
    // and 1 - 0.5 = 0.5.
    EXPECT_EQ(FindObject("Tile_008_001")->Position(), glm::vec3(4.0f, 0.5f, 0.0f));
    // At 540 x 960: 9 / 0.5625 / 2, plus (0.5625 - 0.4) * pi * 2.2, plus 0.25.
    EXPECT_NEAR(Engine::Camera::Main()->OrthographicSize(), 9.373f, 0.001f);

    // Narrower than a phone, the sides keep the padding: at 500 x 1900, (9 / 2 + 0.25) / (500 / 1900).
    m_platform->Resize({500, 1900});
    Signals::Send(Puzzle::Utils::ScreenDimensionsChangedSignal{});
    EXPECT_NEAR(Engine::Camera::Main()->OrthographicSize(), 18.05f, 0.001f);
}

TEST_F(Tick, LeavesTheBaseGridAloneUntilADragIsCommitted) {
    Play({"1 2 3~"});
    const SquareBlock lifted = Board().GetSquareBlock(0, 0, true);
    // Looks up the current grid at each call, so the same move goes to the validation grid first
    // and to the swap grid once that has been cleared.
    const auto moveRight = [&] {
        SquareGrid::SwapBlocks(lifted, Board().GetSquareBlock(1, 0, false), Board().GetCurrentGrid(false), true);
    };

    // The round without a commit comes first because it must leave the board as it was for the
    // second one.
    for (const bool commits : {false, true}) {
        Board().PrepareSwapGrid(Shape::BlockShape(Board().GetTile(0, 0), {lifted}, true));
        Board().PrepareValidateGrid();
        EXPECT_EQ(Board().GetSquareBlock(2, 0, false).Type, Blocks::Mist);
        moveRight();
        Board().ClearValidateGrid();
        // Clearing the validation grid discards the move made on it. What remains is the swap
        // grid, where the lifted block's cell is empty and the 2 is still in place.
        EXPECT_EQ(Testing::DrawPicture(Board().GetCurrentGrid(false), Board().OverlayGrid()), ". 2 3~");

        moveRight();
        Board().SwapGrid(commits);
        EXPECT_EQ(Picture(), commits ? ". 1 3~" : "1 2 3~");
        EXPECT_EQ(&Board().GetCurrentGrid(false), &Board().BaseGrid());
    }
}

using IdleBoard = Testing::BoardTest;

TEST_F(IdleBoard, AllocatesNothing) {
    Play({"1 2 3 / 4 5 6"});
    // Created after Play, so that loading and settling are not counted. No two blocks here are
    // alike, which leaves nothing to clear.
    const Testing::AllocationCounter allocations;
    RunSeconds(1.0);
    EXPECT_EQ(allocations.Count(), 0u);
}

}  // namespace

}  // namespace Nalvo::PuzzleCore::Grid
