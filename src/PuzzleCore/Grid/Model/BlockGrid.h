#pragma once

#include <vector>

#include "PuzzleCore/Grid/Model/Array2d.h"
#include "PuzzleCore/Grid/Model/SquareBlock.h"

namespace Nalvo::PuzzleCore::Grid {

/// One layer of a board. Every block's `X` and `Y` equal its place, so write through SquareGridHelper::SetBlock.
/// A two-by-two block is stored in its bottom-left cell, its origin; its other three cells hold `Empty`.
using BlockGrid = Array2d<SquareBlock>;

using BlockList = std::vector<SquareBlock>;

/// A grid of empty cells, with id 0 and value 0.
inline BlockGrid MakeEmptyGrid(int width, int height) {
    BlockGrid grid(width, height);
    for (const auto [x, y] : grid.Cells()) grid(x, y) = SquareBlock().At(x, y);
    return grid;
}

}  // namespace Nalvo::PuzzleCore::Grid
