#pragma once

#include <optional>
#include <vector>

#include "PuzzleCore/Grid/Model/BlockGrid.h"

namespace Nalvo::PuzzleCore::Grid {

/// Blocks that move as one: a group of one colour, or a single power-up.
struct MovableShape {
    BlockType Type = BlockType::Empty;
    BlockList Blocks;
};

/// A shape's landing on other blocks that makes a group large enough to clear.
struct ShapeMove {
    // Where the shape's first block stands, and where it lands.
    int originalX = 0;
    int originalY = 0;
    int targetX = 0;
    int targetY = 0;
    BlockList matchedSquareBlocks;  ///< the group that the move makes
    std::vector<BlockType> matchedBlockTypes;
    BlockList originalShape;
};

/// The best thing to do on a board.
struct MoveHint {
    GridCoordinate From;
    GridCoordinate Into;
    BlockList FromGroup;
    BlockList ToGroup;  ///< empty for a power-up that is to be set off where it stands
    std::vector<BlockType> Types;
};

/// The search for moves that shift a shape onto other blocks. Blocks under an overlay block take no part.
namespace MoveSearch {

/// The sum of values that a group must reach for a move to count.
inline constexpr int SmallestGroupValue = 5;

/// The sum of the blocks' values.
int GetBlockCount(const BlockList& blocks);

/// Every shape of the board, in the order in which a scan meets them.
std::vector<MovableShape> GetAllShapes(const BlockGrid& baseGrid, const BlockGrid& overlayGrid);

/// The moves of a shape, lower landings first and then from the left. A power-up or an empty shape has no such list.
std::optional<std::vector<ShapeMove>> FindAllValidMovesForShape(const MovableShape& shape, const BlockGrid& baseGrid,
                                                                const BlockGrid& overlayGrid);

/// Has each power-up in turn fill whichever of the two is still invalid.
void SelectPowerUps(const BlockList& powerUps, SquareBlock& first, SquareBlock& second);

/// Combining the two strongest power-ups, or else the move that makes the largest group, or else a lone power-up.
std::optional<MoveHint> FindBestMove(const BlockGrid& baseGrid, const BlockGrid& overlayGrid);

}  // namespace MoveSearch

}  // namespace Nalvo::PuzzleCore::Grid
