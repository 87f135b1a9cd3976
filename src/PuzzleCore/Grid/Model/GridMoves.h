#pragma once

#include "PuzzleCore/Grid/Model/BlockGrid.h"

namespace Nalvo::PuzzleCore::Grid {

/// Gravity, and the moves between cells that it is made of. The board offers them as its own static operations.
class GridMoves {
public:
    /// Stores a block in a cell. With `replaceShape`, landing on its own type raises its value by one.
    static void SetBlock(int x, int y, SquareBlock block, bool replaceShape, BlockGrid& grid);

    /// Moves `from` into the cell of `to`, unless that type allows no swapping. With `replaceShape` the block that
    /// stood there is lost and the cell of `from` is left alone; without, the two change places.
    static bool SwapBlocks(SquareBlock from, SquareBlock to, BlockGrid& grid, bool replaceShape);

    /// Moves `from` to `to`, and the other three cells of its two-by-two area one row down.
    static void SwapTwoByTwoBlocks(SquareBlock from, SquareBlock to, BlockGrid& grid, bool replaceShape);

    /// The empty cell right below a block, looking through hidden cells; invalid when something else comes first.
    static SquareBlock FindNextEmptyBlockBelow(const SquareBlock& fromTile, const BlockGrid& grid);

    /// Lets every block that can fall drop by one cell, and says whether any could. Overlay blocks fall, and hold up
    /// what is above them, only when their grid is given. With `onlyValidate` nothing is written.
    static bool ApplyGravityStep(BlockGrid& grid, BlockGrid* overlayGrid, bool onlyValidate);
};

}  // namespace Nalvo::PuzzleCore::Grid
