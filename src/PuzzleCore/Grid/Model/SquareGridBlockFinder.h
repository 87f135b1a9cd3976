#pragma once

#include "PuzzleCore/Grid/Model/SquareGridHelper.h"

namespace Nalvo::PuzzleCore::Grid::SquareGridBlockFinder {

/// Finds the group through a cell when that holds something a player could lift: a colour or a power-up.
inline bool TryFindConnectedBlocks(int x, int y, const BlockGrid& grid, const BlockGrid* overlayGrid,
                                   BlockList& foundBlocks) {
    foundBlocks.clear();
    const SquareBlock block = SquareGridHelper::GetSquareBlock(x, y, grid);
    return SquareGridBlockChecks::IsDraggable(block.Type) &&
           SquareGridHelper::FindConnectedBlocks(block, grid, overlayGrid, foundBlocks);
}

}  // namespace Nalvo::PuzzleCore::Grid::SquareGridBlockFinder
