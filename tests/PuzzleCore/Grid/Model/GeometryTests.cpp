/*
 * Tests the grid functions directly on drawn boards, without a running level: gravity, moves,
 * groups, edges, full lines and gaps. Layers turns a picture into a base grid and an overlay, and
 * DrawPicture turns them back for comparison. Coordinates count from the bottom left, so the last
 * row of a picture is y = 0.
 */
#include <gmock/gmock.h>

#include "PuzzleCore/Grid/Model/GridMoves.h"
#include "PuzzleCore/Grid/Model/SquareGridHelper.h"
#include "Support/BoardPicture.h"

namespace Nalvo::PuzzleCore::Grid {

namespace {

using namespace SquareGridHelper;
using namespace Testing;

TEST(Gravity, OnePassMovesEachFallingBlockOneStep) {
    const struct {
        const char *Name, *Before, *After;
        bool OverlayFalls = false;
    } cases[] = {
        {"closes a gap", "1 / 2 / . / 3", ". / 1 / 2 / 3"},
        {"falls one row at a time", "1 / . / .", ". / 1 / ."},
        {"passes hidden cells", "1 / # / # / .", ". / # / # / 1"},
        {"stays above hidden cells with a block under them", "1 / # / 2", "1 / # / 2"},
        {"rests on a wall", "1 / 200 / .", "1 / 200 / ."},
        {"a geode falls as a whole", "1 . / . . / 611 . / . .", ". . / 1 . / . . / 611 ."},
        {"a geode needs both cells", ". 1 / . . / 611 . / . 2", ". 1 / . . / 611 . / . 2"},
        {"mist stays behind", "1~ / .~", ".~ / 1~"},
        {"falling mist takes even a wall along", "200~ / .", ". / 200~", true},
        {"falling mist holds up what is above", "1 / .~", "1 / .~", true},
        {"falling mist passes hidden cells", ".~ / # / .", ". / # / .~", true},
    };
    for (const auto& [name, before, after, overlayFalls] : cases) {
        SCOPED_TRACE(name);
        Layers board(before);
        // Gravity moves an overlay only if it is given one. With null the mist stays in its cell
        // and the block beneath falls out of it.
        BlockGrid* const overlay = overlayFalls ? &board.Overlay : nullptr;
        const bool moves = std::string_view(before) != after;

        // The first call only asks whether something would move and must leave the board alone. It
        // has to come before the second, which carries out the step on the same board.
        EXPECT_EQ(GridMoves::ApplyGravityStep(board.Base, overlay, true), moves);
        EXPECT_EQ(DrawPicture(board.Base, board.Overlay), before);
        EXPECT_EQ(GridMoves::ApplyGravityStep(board.Base, overlay, false), moves);
        EXPECT_EQ(DrawPicture(board.Base, board.Overlay), after);
    }
}

TEST(GridMoves, AReplacingMoveStacksOnItsOwnTypeAndNeverEntersABlocker) {
    Layers board("1 1 2 600");
    BlockGrid& grid = board.Base;

    EXPECT_TRUE(GridMoves::SwapBlocks(grid(0, 0), grid(1, 0), grid, true));
    // The source keeps its block in a replacing move, so it can be used again. The first move
    // stacks on (1,0) and makes its value 2, the second turns the 2 at (2,0) into a 1 of value 1,
    // and the box refuses the third.
    EXPECT_TRUE(GridMoves::SwapBlocks(grid(0, 0), grid(2, 0), grid, true));
    EXPECT_FALSE(GridMoves::SwapBlocks(grid(0, 0), grid(3, 0), grid, true));

    EXPECT_EQ(DrawPicture(grid, board.Overlay), "1 1 1 600");
    EXPECT_EQ(grid(1, 0).Value, 2);
    EXPECT_EQ(grid(2, 0).Value, 1);
}

TEST(Groups, ListTheStartAndThenTheFarEndsFirst) {
    const struct {
        const char* Picture;
        GridCoordinate Start;
        const char* Found;
    } cases[] = {
        {"1 / 1 / 1", {0, 0}, "0,0 0,2 0,1"},
        {"2 1 2 / 1 1 1 / 2 1 2", {1, 1}, "1,1 1,2 1,0 2,1 0,1"},
        {"1 1~ 1", {0, 0}, "0,0"},
        {"1 1~ 1", {1, 0}, ""},
        {". .", {0, 0}, ""},
        {". . / 611 .", {0, 0}, "0,0 1,0 1,1 0,1"},
    };
    for (const auto& [picture, start, expected] : cases) {
        const Layers board(picture);
        BlockList found;
        FindConnectedBlocks(board.Base(start.x, start.y), board.Base, &board.Overlay, found);
        EXPECT_EQ(CellsOf(found), expected) << picture;
    }
}

TEST(Groups, AreCutAtADepthOfFiveHundred) {
    BlockGrid line = MakeEmptyGrid(600, 1);
    for (SquareBlock& block : line) block.Type = BlockType::BlockOne;

    BlockList found;
    FindConnectedBlocks(line(0, 0), line, nullptr, found);
    // The start and 500 further cells are found, and the last 99 of the 600 are left out.
    EXPECT_EQ(found.size(), 501u);
}

TEST(Edges, JoinUncoveredNeighboursOfOneType) {
    using enum SquareGridDirection;
    const Layers board("1 2 1 / 1~ 1 1 / . 1 2");
    // The 1 on the left is covered and the other missing sides hold a 2 or nothing, which leaves
    // four directions.
    EXPECT_EQ(GetConnectedEdges(board.Base, &board.Overlay, board.Base(1, 1), 1, 1),
              TopLeft | TopRight | Right | Bottom);
    EXPECT_EQ(GetConnectedEdges(board.Base, &board.Overlay, board.Base(0, 1), 0, 1), None);
}

TEST(Lines, AreFilledOnlyByWhatCanGoWithThem) {
    // Mist fills a cell even when it lies on a wall or on nothing, and the dot after 611 belongs
    // to the geode.
    for (const char* full : {"1 # .~", "500 600 200~", "611 . 806"}) {
        EXPECT_TRUE(IsRowFull(0, Layers(full).Base, Layers(full).Overlay)) << full;
    }
    for (const char* open : {"1 .", "1 200", "1 100", "1 m1", "1 .*"}) {
        EXPECT_FALSE(IsRowFull(0, Layers(open).Base, Layers(open).Overlay)) << open;
    }
    EXPECT_FLOAT_EQ(GetBoardFillPercentage(Layers("1 # / . .").Base), 2.0f / 3.0f);
}

TEST(Gaps, AreTakenFromTheFullestLineBesideABlock) {
    const Layers board(". . . . . . . / . . . . 1 1 .~");
    // Row 0 holds two blocks and no column more than one, so the choice must not depend on the
    // seed. The cell at (6,0) also touches a block but lies under mist. The result takes the type
    // of its neighbour.
    for (int seed = 1; seed <= 10; ++seed) {
        Random::Seed(seed);
        EXPECT_EQ(FindEmptyBlockFromMostFilledRowOrColumn({}, board.Base, board.Overlay),
                  SquareBlock(3, 0, BlockType::BlockOne, 0, 0));
    }
    const Layers full("2 3");
    // With no gap left, the block passed in comes back.
    EXPECT_EQ(FindEmptyBlockFromMostFilledRowOrColumn(full.Base(1, 0), full.Base, full.Overlay).X, 1);
}

}  // namespace

}  // namespace Nalvo::PuzzleCore::Grid
