#pragma once

#include <optional>
#include <span>
#include <vector>

#include "PuzzleCore/Grid/Model/BlockGrid.h"

namespace Nalvo::PuzzleCore::Grid::Shape {
class ShapeCollection;
}

namespace Nalvo::PuzzleCore::Tetris {

/// A shape of the hand, trimmed to its filled cells; 0 is an empty cell. Once it is dealt, each filled cell holds the
/// number of the block type that it places.
using HandShape = Grid::Array2d<int>;

/// Turning shapes, and fitting them onto a board. An origin is the board cell that the shape's cell (0, 0) lands on.
namespace TetrisShapeHelper {

struct LineMatchResult {
    int Lines = 0;
    int GoalBlocks = 0;  ///< a block that is on a full row and a full column counts twice
};

struct Placement {
    int X = 0;
    int Y = 0;
    HandShape Shape;
};

inline bool AreShapesEqual(const HandShape& shapeOne, const HandShape& shapeTwo) {
    return shapeOne == shapeTwo;
}

/// Mirrors about the vertical axis (left to right), about the horizontal one, or both.
HandShape FlipShape(const HandShape& shape, bool vertical, bool horizontal);

/// Action 0 leaves it as it is, 1 is a quarter turn clockwise, and any other a quarter turn anticlockwise.
HandShape RotateShape(const HandShape& shape, int rotateAction);

/// Every template in each of its turns and mirror images, without repeats.
std::vector<HandShape> GetAllDistinctShapes(const Grid::Shape::ShapeCollection& shapeCollection);

/// Whether every filled cell lands on a cell of the board that is free in both layers.
bool HasValidPosition(int originX, int originY, const HandShape& shape, const Grid::BlockGrid& baseGrid,
                      const Grid::BlockGrid& overlayGrid);

/// What would clear if the shape were placed here.
LineMatchResult GetLineMatchResult(int originX, int originY, const HandShape& shape, const Grid::BlockGrid& baseGrid,
                                   const Grid::BlockGrid& overlayGrid, std::span<const Grid::BlockType> goalTypes);

/// The shape and place that clear the most lines and goal blocks, the last of equals; none when no line can be cleared.
std::optional<Placement> FindOptimalShape(const Grid::Shape::ShapeCollection& shapeCollection,
                                          const Grid::BlockGrid& baseGrid, const Grid::BlockGrid& overlayGrid,
                                          std::vector<Grid::BlockType> goalTypes);

}  // namespace TetrisShapeHelper

}  // namespace Nalvo::PuzzleCore::Tetris
