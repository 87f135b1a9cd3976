/*
 * Drives the shift-merge mode with drags and taps on small boards and reads back the cells, the
 * moves left and the views on the tiles. StartStill turns rows into a level without gravity or
 * spawning, so that what changes is the work of the gesture under test. Accepted gestures must
 * cost one move, refused ones must leave cells and moves as they were, and a held drag must show
 * its outcome without touching the board's data. The last test plays a level from the content
 * instead.
 */
#include <algorithm>
#include <vector>

#include "Engine/Scene/World.h"
#include "Engine/UI/Text.h"
#include "PuzzleCore/Grid/SquareGrid.h"
#include "Support/PlaytestTest.h"

namespace Nalvo::Testing {

namespace {

class ShiftMergeTest : public PlaytestTest {
protected:
    using Rows = std::vector<std::vector<int>>;

    static constexpr int StartingMoves = 10;

    /// Starts a board, bottom row first, on which nothing falls and nothing is refilled.
    Json StartStill(const Rows& rows, const std::string& rule = "", const std::vector<int>& overlay = {}) {
        // The width comes from the first row, so there must be at least one row and all must be
        // equally long.
        Json grid{{"MovesAmount", StartingMoves}, {"GridWidth", rows[0].size()}, {"GridHeight", rows.size()}};
        for (const std::vector<int>& row : rows) {
            for (const int type : row) grid["GridBlocks"].push_back(type);
        }
        grid["OverlayGridBlocks"] = overlay;

        Launch("shift-merge");
        // The goal of 99 is far more than these boards of at most eight cells hold, so a gesture
        // does not end the level by winning it.
        UseLevel({{"Goals", {{{"GoalType", 6}, {"CollectAmount", 99}}}},
                  {"Grid", grid},
                  {"SpawnParameters", {{{"SpawnType", 6}, {"SpawnWeight", 0}}}}});
        // The extra rule goes in before the start, so the level begins under it.
        if (!rule.empty()) Play({rule});
        return Play({"rule toggle DisableGravity 1", "start"});
    }

    static Ref<PuzzleCore::Grid::SquareGrid> Board() { return Engine::FindComponent<PuzzleCore::Grid::SquareGrid>(); }

    /// The name of the view on a tile.
    static std::string ShownAt(int x, int y) {
        // Only the first child is looked at; a tile without a view gives an empty name.
        const auto views = Board()->GetTile(x, y)->Content()->Children();
        return views.empty() ? "" : views.front()->Name();
    }

    static bool IsAnythingLifted() {
        // A lifted piece is known by the name of its parent alone. The name must stay in step with
        // the container's, or the checks that nothing is lifted would hold whatever happened.
        return std::ranges::any_of(Engine::FindComponents<Engine::Component>(), [](const auto& component) {
            const auto parent = component->Owner().Parent();
            return parent && parent->Name() == "VisualShapeContainer";
        });
    }
};

TEST_F(ShiftMergeTest, AValidDropUsesExactlyOneMove) {
    struct Case {
        const char* What;
        Rows Before;
        std::string Gesture;
        Rows After;
    };
    // In the first case the pair from cells 0 and 1 lands on 3 and 4, replaces what was there and
    // joins the 1 in cell 5: three cells, which stay. In the second the pair joins three more, and
    // five clear. In the third it covers cells 3 and 4, where 4 already holds a 1; the group has
    // only four cells, but two dragged and three present count as five. Among the rockets, 100
    // clears its row, and two together, or a piece dropped on one, clear a row and a column.
    const Case cases[]{
        {"joins, over another colour", {{1, 1, 2, 3, 4, 1}}, "drag 0 0 3 0", {{0, 0, 2, 1, 1, 1}}},
        {"five clear", {{1, 1, 2, 3, 4, 1, 1, 1}}, "drag 1 0 4 0", {{0, 0, 2, 0, 0, 0, 0, 0}}},
        {"an overlap counts twice", {{1, 1, 2, 3, 1, 1, 1}}, "drag 0 0 3 0", {{0, 0, 2, 0, 0, 0, 0}}},
        {"a square need join nothing", {{1, 1, 0, 0}, {1, 1, 0, 0}}, "drag 0 0 2 0", {{0, 0, 1, 1}, {0, 0, 1, 1}}},
        {"lands on a rocket: a cross", {{1, 2, 101, 1}, {3, 4, 5, 2}}, "drag 0 0 2 0", {{0, 0, 0, 0}, {3, 4, 0, 2}}},
        {"a dragged rocket", {{100, 2, 3}, {3, 4, 5}}, "drag 0 0 1 1", {{0, 2, 3}, {0, 0, 0}}},
        {"a tapped rocket", {{100, 2, 3}, {3, 4, 5}}, "tap 0 0", {{0, 0, 0}, {3, 4, 5}}},
        {"a tap takes in a neighbour", {{100, 101, 3}, {3, 4, 5}}, "tap 0 0", {{0, 0, 0}, {0, 4, 5}}},
        {"a rocket on a rocket", {{100, 2, 3}, {3, 4, 100}}, "drag 0 0 2 1", {{0, 2, 0}, {0, 0, 0}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.What);
        StartStill(test.Before);
        const Json state = Play({test.Gesture, "settle"});
        EXPECT_EQ(state["base"], Json(test.After));
        EXPECT_EQ(state["moves"], StartingMoves - 1);
    }
}

TEST_F(ShiftMergeTest, ARefusedDropChangesNothing) {
    struct Case {
        const char* What;
        Rows Board;
        std::string Gesture;
        std::string Rule = "";
        std::vector<int> Overlay = {};
    };
    // Most rows would be accepted but for the one thing that they test. With 1 2 3 1, a drop from
    // cell 0 on cell 2 would join the 1 in cell 3, so only the mist or the rule can refuse it. In
    // the first case the three shift by one onto cells they partly held themselves; the cell they
    // leave does not count as a neighbour to join.
    const Case cases[]{
        {"joins nothing", {{1, 1, 1, 0, 2}}, "drag 0 0 1 0"},
        {"hangs over the edge", {{1, 1, 2, 1, 3}}, "drag 0 0 4 0"},
        {"onto a box", {{1, 2, 600, 1}}, "drag 0 0 2 0"},
        {"onto mist", {{1, 2, 3, 1}}, "drag 0 0 2 0", "", {0, 0, 302, 0}},
        {"from under mist", {{1, 2, 3, 1}}, "drag 0 0 2 0", "", {302, 0, 0, 0}},
        {"a tap on a group", {{1, 1}, {1, 1}}, "tap 0 0"},
        {"a rocket on an empty cell", {{100, 2, 0}}, "drag 0 0 2 0"},
        {"too few", {{1, 2, 3, 1}}, "drag 0 0 2 0", "rule toggle MoveRequiresCollapse 1"},
        // In these the trial passes on meeting the rocket, and only the commit refuses.
        {"on a rocket, too few", {{1, 2, 101, 1}}, "drag 0 0 2 0", "rule toggle MoveRequiresCollapse 1"},
        {"on a rocket, joining nothing", {{1, 1, 2, 101, 101, 3}}, "drag 0 0 3 0"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.What);
        StartStill(test.Board, test.Rule, test.Overlay);
        const Json state = Play({test.Gesture, "settle"});
        EXPECT_EQ(state["base"], Json(test.Board));
        EXPECT_EQ(state["moves"], StartingMoves);
        // Compared by address, so even an equal copy of the grid left from the trial would fail.
        EXPECT_EQ(&Board()->GetCurrentGrid(false), &Board()->BaseGrid());
        EXPECT_FALSE(IsAnythingLifted());
    }
}

TEST_F(ShiftMergeTest, TooSmallAGroupIsExplained) {
    // The drop would bring together just two, in cells 2 and 3, which is short of the five in the
    // message.
    StartStill({{1, 2, 3, 1}}, "rule toggle MoveRequiresCollapse 1");
    Play({"drag 0 0 2 0", "wait 0.1"});
    EXPECT_TRUE(std::ranges::any_of(Engine::FindComponents<Engine::Text>(),
                                    [](const auto& label) { return label->GetText() == "Match 5+"; }));
}

TEST_F(ShiftMergeTest, ThePreviewShowsTheDropAndLeavesTheBoardAlone) {
    const Rows rows{{1, 1, 2, 3, 4, 1}};
    StartStill(rows);
    const std::string red = ShownAt(0, 0);
    // If cell 3 looked red from the start, the check on it during the hold would prove nothing.
    ASSERT_NE(ShownAt(3, 0), red);

    // While the drag is held, the data keeps the old row and only the views change: red leaves
    // cells 0 to 2 and shows on 3 to 5. The release then makes the data match.
    EXPECT_EQ(Play({"hold 0 0 3 0", "wait 0.3"})["base"], Json(rows));
    EXPECT_TRUE(IsAnythingLifted());
    for (const int x : {0, 1, 2}) EXPECT_NE(ShownAt(x, 0), red) << x;
    for (const int x : {3, 4, 5}) EXPECT_EQ(ShownAt(x, 0), red) << x;
    EXPECT_EQ(Play({"release", "settle"})["base"][0], Json({0, 0, 2, 1, 1, 1}));
}

TEST_F(ShiftMergeTest, AReloadInMidDragLeavesNothingBehind) {
    const Rows rows{{1, 1, 2, 3, 4, 1}};
    StartStill(rows);
    Play({"hold 0 0 3 0", "wait 0.3"});
    // The reload falls between hold and release, so the release comes for a drag that must no
    // longer count. The drag at the end shows that the board still takes input and charges one
    // move.
    Board()->ReloadGrid();

    const Json state = Play({"wait 0.1", "release", "settle"});
    EXPECT_FALSE(IsAnythingLifted());
    EXPECT_EQ(state["base"], Json(rows));
    EXPECT_EQ(state["moves"], StartingMoves);
    EXPECT_EQ(Play({"drag 0 0 3 0", "settle"})["moves"], StartingMoves - 1);
}

TEST_F(ShiftMergeTest, TheTutorialLeavesTheRocketThatItsNextPromptPointsAt) {
    Launch("shift-merge");
    // The drop goes to column 4 of the bottom row, and the 100 expected there must still be
    // unspent once the board has settled.
    const Json state = Play({"pref CurrentLevelIndex 2", "start", "drag 4 4 4 0", "settle"});
    EXPECT_EQ(state["base"][0][4], 100);
    EXPECT_TRUE(Board()->IsTutorialActive());
}

}  // namespace

}  // namespace Nalvo::Testing
