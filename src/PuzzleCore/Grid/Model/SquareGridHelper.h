#pragma once

#include <span>

#include "Engine/Core/OrderedMap.h"
#include "PuzzleCore/Grid/Model/BlockGrid.h"
#include "PuzzleCore/Grid/Model/CellSet.h"
#include "PuzzleCore/Grid/Model/SquareGridBlockChecks.h"
#include "PuzzleCore/Grid/Model/SquareGridDirection.h"

/// Reading, writing and searching block grids. Nothing here fails outside a grid: reads give `SquareBlock::Invalid` and
/// writes are ignored. An overlay grid that is passed by pointer may be null, and then covers nothing.
namespace Nalvo::PuzzleCore::Grid::SquareGridHelper {

// ---- Reads

inline bool IsValidGridPosition(int x, int y, const BlockGrid& grid) {
    return grid.Contains(x, y);
}

template <class Tile>
bool IsValidTilePosition(int x, int y, const Array2d<Tile>& tiles) {
    return tiles.Contains(x, y);
}

/// The two-by-two block that covers an empty cell, as it is stored.
SquareBlock GetTwoByTwo(int x, int y, const BlockGrid& grid);

/// The block in a cell. Unless told to ignore it, a two-by-two block reads in all four of its cells.
inline SquareBlock GetSquareBlock(int x, int y, const BlockGrid& grid, bool ignoreTwoByTwo = false) {
    if (!grid.Contains(x, y)) return SquareBlock::Invalid;
    const SquareBlock& stored = grid(x, y);
    if (ignoreTwoByTwo || !stored.IsEmpty()) return stored;
    const SquareBlock covering = GetTwoByTwo(x, y, grid);
    return covering.IsValid() ? covering.At(x, y) : stored;
}

inline bool IsCovered(int x, int y, const BlockGrid* overlayGrid) {
    return overlayGrid && GetSquareBlock(x, y, *overlayGrid).IsOccupied();
}

/// The block in a cell, which counts as absent while an overlay block covers it.
inline SquareBlock GetSquareBlock(int x, int y, const BlockGrid& grid, const BlockGrid* overlayGrid) {
    return IsCovered(x, y, overlayGrid) ? SquareBlock::Invalid : GetSquareBlock(x, y, grid);
}

/// Whether a cell is on the board and empty in both layers.
inline bool IsFree(int x, int y, const BlockGrid& grid, const BlockGrid& overlayGrid) {
    return GetSquareBlock(x, y, grid).IsEmpty() && GetSquareBlock(x, y, overlayGrid).IsEmpty();
}

/// The stored bottom-left block of a two-by-two block that was read in any of its cells.
SquareBlock GetOriginOfTwoByTwo(const SquareBlock& block, const BlockGrid& grid);

/// Whether any cell of a two-by-two block is covered, or outside the grid.
bool HasTwoByTwoBlockOverlay(const SquareBlock& block, const BlockGrid& baseGrid, const BlockGrid& overlayGrid);

/// The first block further up the column, looking through empty and hidden cells.
SquareBlock FindNextBlockFromAbove(const SquareBlock& fromSquareBlock, const BlockGrid& grid);

// ---- Writes

void SetBlock(int x, int y, const SquareBlock& block, BlockGrid& grid);
void SetEmptyBlock(int x, int y, BlockGrid& grid);

/// Stores a block, or adds its value to a block of the same type that is already there.
void SetOrIncreaseBlockValue(int x, int y, const SquareBlock& block, BlockGrid& grid);

/// Unless forced, it refuses a target whose type allows no swapping.
bool SwapBlocks(SquareBlock fromSquareBlock, SquareBlock toSquareBlock, BlockGrid& grid, bool forceSwap);

// ---- Groups

/// How far from its first block the search for a group goes; it logs where it would go further.
inline constexpr int DeepestSearchStep = 500;

/// Fills `foundTiles` with the blocks of one type that are joined side by side to a block: that block first, then each
/// of the others after all that were reached through it. False when the block's own cell does not qualify.
bool FindConnectedBlocks(const SquareBlock& fromSquareBlock, const BlockGrid& grid, const BlockGrid* overlayGrid,
                         BlockList& foundTiles);

/// One step of the search for a group, `step` cells away from where it began.
bool FindTileGroup(BlockType type, int x, int y, const BlockGrid& grid, const BlockGrid* overlayGrid,
                   CellSet& traversedTiles, BlockList& foundTiles, int step);

/// Which of a cell's eight neighbours hold the same type as its block.
SquareGridDirection GetConnectedEdges(const BlockGrid& grid, const BlockGrid* overlayGrid,
                                      const SquareBlock& currentBlock, int x, int y);
SquareGridDirection GetConnectedEdges(const BlockGrid& grid, const SquareBlock& currentBlock, int x, int y);

// ---- Counts

/// The number of blocks, or else the sum of their values.
int GetBlockCount(std::span<const SquareBlock> blocks, bool countArrayLength);

bool IsBlockOfType(const SquareBlock& block, std::span<const BlockType> blockTypes);

/// The number of cells of each type, in the order in which the types are first met.
OrderedMap<BlockType, int> GetBlockCountOnGrid(const BlockGrid& grid);

/// Cells that are not empty over cells that are not hidden. A hidden cell is not empty, so this can exceed 1.
float GetBoardFillPercentage(const BlockGrid& grid);

/// How many blocks of these types, in either layer, would go with the line.
int GetBlockTypeCountFromRow(int row, const BlockGrid& grid, const BlockGrid& overlayGrid,
                             std::span<const BlockType> blockTypes);
int GetBlockTypeCountFromColumn(int column, const BlockGrid& grid, const BlockGrid& overlayGrid,
                                std::span<const BlockType> blockTypes);

// ---- Lines

/// The block that fills a cell for a line or square clear, the overlay block first; invalid when the cell is open.
SquareBlock GetFillingBlock(int x, int y, const BlockGrid& grid, const BlockGrid& overlayGrid);

bool IsAreaFull(const GridRect& area, const BlockGrid& grid, const BlockGrid& overlayGrid);
bool IsRowFull(int row, const BlockGrid& grid, const BlockGrid& overlayGrid);
bool IsColumnFull(int column, const BlockGrid& grid, const BlockGrid& overlayGrid);

/// What protects a borrin on one side, looking past other borrins: a box, a wall for the board's edge, or `Invalid`.
BlockType FindNextProtectBlock(const SquareBlock& block, const BlockGrid& grid, SquareGridDirection direction);

/// A `BlockOne` for a random gap of the fullest line that has one, beside a block where it can be. On a full board it
/// is for the target's own cell.
SquareBlock FindEmptyBlockFromMostFilledRowOrColumn(const SquareBlock& targetBlock, const BlockGrid& grid,
                                                    const BlockGrid& overlayGrid);

// ---- Other

float GetGridDistance(int x, int y, int otherX, int otherY);

BlockType ConvertMergeBlockIdToType(int mergeBlockId);
int ConvertMergeBlockTypeToId(BlockType mergeBlockType);

}  // namespace Nalvo::PuzzleCore::Grid::SquareGridHelper
