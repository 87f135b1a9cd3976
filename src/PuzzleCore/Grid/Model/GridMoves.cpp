/*
 * Drops blocks one step at a time on a board and, when given, on the overlay grid above it. The
 * gravity step asks for each cell where its block would land, then moves the overlay cell and the
 * block together, so later cells in the same scan are judged against both grids as already
 * changed.
 */
#include "PuzzleCore/Grid/Model/GridMoves.h"

#include "PuzzleCore/Grid/Model/SquareGridHelper.h"

namespace Nalvo::PuzzleCore::Grid {

using namespace SquareGridBlockChecks;
using SquareGridHelper::GetSquareBlock;
using SquareGridHelper::IsCovered;

namespace {

/// The cell that a block and its overlay block fall into; invalid when they stay.
SquareBlock FindLandingCell(const SquareBlock& block, const BlockGrid& grid, const BlockGrid* overlayGrid) {
    if (!block.IsValid()) return SquareBlock::Invalid;
    const auto [x, y] = block.Cell();
    // A static block stays where it is unless an overlay covers it.
    if (IsStaticBlock(block.Type) && !IsCovered(x, y, overlayGrid)) return SquareBlock::Invalid;
    // Only the right-hand column is tested here; the search below tests the column of the block's
    // own cell.
    if (IsTwoByTwo(block.Type) && !GetSquareBlock(x + 1, y - 1, grid).IsEmpty()) return SquareBlock::Invalid;
    if (SquareGridHelper::GetTwoByTwo(x, y, grid).IsValid()) return SquareBlock::Invalid;

    const SquareBlock landing = GridMoves::FindNextEmptyBlockBelow(block, grid);
    // An overlay on the landing cell holds the block up even when the cell itself is empty.
    return IsCovered(landing.X, landing.Y, overlayGrid) ? SquareBlock::Invalid : landing;
}

void DropOverlay(const SquareBlock& block, const SquareBlock& landing, BlockGrid& overlayGrid) {
    const SquareBlock from = GetSquareBlock(block.X, block.Y, overlayGrid);
    const SquareBlock to = GetSquareBlock(landing.X, landing.Y, overlayGrid);
    // The type in the main grid, not the one in the overlay, decides how many overlay cells move.
    if (IsTwoByTwo(block.Type)) {
        GridMoves::SwapTwoByTwoBlocks(from, to, overlayGrid, false);
    } else {
        GridMoves::SwapBlocks(from, to, overlayGrid, false);
    }
}

}  // namespace

void GridMoves::SetBlock(int x, int y, SquareBlock block, bool replaceShape, BlockGrid& grid) {
    if (replaceShape && GetSquareBlock(x, y, grid, true).Type == block.Type) block.IncreaseValue();
    SquareGridHelper::SetBlock(x, y, block, grid);
}

bool GridMoves::SwapBlocks(SquareBlock from, SquareBlock to, BlockGrid& grid, bool replaceShape) {
    if (!replaceShape) return SquareGridHelper::SwapBlocks(from, to, grid, false);
    // A refusal comes before any write, so the grid is unchanged when this gives false.
    if (!AllowSwapping(to.Type)) return false;
    SetBlock(to.X, to.Y, from, true, grid);
    return true;
}

void GridMoves::SwapTwoByTwoBlocks(SquareBlock from, SquareBlock to, BlockGrid& grid, bool replaceShape) {
    SwapBlocks(from, to, grid, replaceShape);
    // The lower row goes first, so each upper block drops into a cell already vacated: from (3,5),
    // cell (4,5) moves to (4,4) before (4,6) moves to (4,5).
    for (const auto [x, y] : GridRect::Square(from.Cell(), 2)) {
        if (GridCoordinate{x, y} == from.Cell()) continue;
        const SquareBlock block = GetSquareBlock(x, y, grid);
        if (block.IsValid()) SwapBlocks(block, GetSquareBlock(x, y - 1, grid), grid, replaceShape);
    }
}

SquareBlock GridMoves::FindNextEmptyBlockBelow(const SquareBlock& fromTile, const BlockGrid& grid) {
    // With hidden cells at rows 4 and 3 and an empty one at 2, a block at row 5 gets row 2. The
    // loop has no bound of its own and relies on reads below the board giving something other than
    // `HideTile`.
    for (int y = fromTile.Y - 1;; --y) {
        const SquareBlock block = GetSquareBlock(fromTile.X, y, grid);
        if (block.Type != BlockType::HideTile) return block.IsEmpty() ? block : SquareBlock::Invalid;
    }
}

bool GridMoves::ApplyGravityStep(BlockGrid& grid, BlockGrid* overlayGrid, bool onlyValidate) {
    bool moved = false;
    // Going up from the bottom row lets a stack fall together: once row 2 drops to row 1, row 3
    // can drop into row 2 in the same step.
    for (const auto [x, y] : grid.Cells()) {
        const SquareBlock block = grid(x, y);
        const SquareBlock landing = FindLandingCell(block, grid, overlayGrid);
        if (!landing.IsValid()) continue;
        if (onlyValidate) return true;

        if (overlayGrid) DropOverlay(block, landing, *overlayGrid);
        SwapBlocks(block, landing, grid, false);
        moved = true;
    }
    return moved;
}

}  // namespace Nalvo::PuzzleCore::Grid
