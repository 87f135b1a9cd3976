/*
 * Turns and mirrors hand shapes, and searches a board for the placement that scores best. The
 * search takes each distinct orientation of each template to each board cell, drops those that do
 * not fit, and plays the rest on a copy of the base layer to count the full lines. No state is
 * kept between calls, and the caller's boards are only read.
 */
#include "PuzzleCore/Tetris/TetrisShapeHelper.h"

#include <algorithm>

#include "PuzzleCore/Grid/Model/SquareGridHelper.h"
#include "PuzzleCore/Grid/Shape/ShapeCollection.h"

namespace Nalvo::PuzzleCore::Tetris::TetrisShapeHelper {

using Grid::BlockGrid;
using Grid::BlockType;
namespace SquareGridHelper = Grid::SquareGridHelper;

namespace {

constexpr int Clockwise = 1;
constexpr int QuartersInATurn = 4;

/// What a trial placement is made of.
constexpr BlockType TrialBlock = BlockType::BlockOne;

// Goal blocks multiply the worth of the lines: 2 lines without any score 2, while 1 line with 2
// goal blocks scores 1 + 1 * 3 = 4.
int ScoreOf(LineMatchResult result) {
    return result.Lines + (result.GoalBlocks > 0 ? result.Lines * (result.GoalBlocks + 1) : 0);
}

}  // namespace

HandShape FlipShape(const HandShape& shape, bool vertical, bool horizontal) {
    HandShape flipped(shape.Width(), shape.Height());
    for (const auto [x, y] : flipped.Cells()) {
        flipped(x, y) = shape(vertical ? shape.Width() - 1 - x : x, horizontal ? shape.Height() - 1 - y : y);
    }
    return flipped;
}

HandShape RotateShape(const HandShape& shape, int rotateAction) {
    if (rotateAction == 0) return shape;

    HandShape turned(shape.Height(), shape.Width());
    for (const auto [x, y] : turned.Cells()) {
        // For a shape 3 wide and 2 high, the clockwise turn puts the old cell (2, 0) at (0, 0) of
        // a 2 by 3 result, which is clockwise when y grows upwards.
        turned(x, y) = rotateAction == Clockwise ? shape(shape.Width() - 1 - y, x) : shape(y, shape.Height() - 1 - x);
    }
    return turned;
}

std::vector<HandShape> GetAllDistinctShapes(const Grid::Shape::ShapeCollection& shapeCollection) {
    std::vector<HandShape> shapes;
    for (int index = 0; index < shapeCollection.ShapeCount(); ++index) {
        // One mirror axis is enough, because the other mirror image is this one after a half turn.
        // A full 2 by 2 square comes out the same all eight times and is added once.
        for (const bool isMirrored : {false, true}) {
            HandShape shape = FlipShape(shapeCollection.GetTrimmedShape2d(index).Shape2d, isMirrored, false);
            for (int quarter = 0; quarter < QuartersInATurn; ++quarter) {
                if (std::ranges::count(shapes, shape) == 0) shapes.push_back(shape);
                shape = RotateShape(shape, Clockwise);
            }
        }
    }
    return shapes;
}

bool HasValidPosition(int originX, int originY, const HandShape& shape, const BlockGrid& baseGrid,
                      const BlockGrid& overlayGrid) {
    // Empty cells are not checked, so they may hang over the edge or lie on top of blocks.
    return std::ranges::all_of(shape.Cells(), [&](Grid::GridCoordinate cell) {
        return shape(cell.x, cell.y) <= 0 ||
               SquareGridHelper::IsFree(originX + cell.x, originY + cell.y, baseGrid, overlayGrid);
    });
}

LineMatchResult GetLineMatchResult(int originX, int originY, const HandShape& shape, const BlockGrid& baseGrid,
                                   const BlockGrid& overlayGrid, std::span<const BlockType> goalTypes) {
    // Whether the shape fits is not checked here, so callers test HasValidPosition first.
    BlockGrid trial = baseGrid;
    for (const auto [x, y] : shape.Cells()) {
        const Grid::SquareBlock block(originX + x, originY + y, TrialBlock, 0, 0);
        if (shape(x, y) != 0) SquareGridHelper::SetBlock(block.X, block.Y, block, trial);
    }

    LineMatchResult result;
    for (int row = 0; row < trial.Height(); ++row) {
        if (!SquareGridHelper::IsRowFull(row, trial, overlayGrid)) continue;
        ++result.Lines;
        result.GoalBlocks += SquareGridHelper::GetBlockTypeCountFromRow(row, trial, overlayGrid, goalTypes);
    }
    for (int column = 0; column < trial.Width(); ++column) {
        if (!SquareGridHelper::IsColumnFull(column, trial, overlayGrid)) continue;
        ++result.Lines;
        result.GoalBlocks += SquareGridHelper::GetBlockTypeCountFromColumn(column, trial, overlayGrid, goalTypes);
    }
    return result;
}

std::optional<Placement> FindOptimalShape(const Grid::Shape::ShapeCollection& shapeCollection,
                                          const BlockGrid& baseGrid, const BlockGrid& overlayGrid,
                                          std::vector<BlockType> goalTypes) {
    // Trial cells are of this type, so as a goal it would credit the shape's own blocks to each
    // line that they complete.
    std::erase(goalTypes, TrialBlock);

    std::optional<Placement> best;
    int scoreToReach = 1;
    for (const HandShape& shape : GetAllDistinctShapes(shapeCollection)) {
        // Origins left of or below cell (0, 0) need no try: a trimmed shape has a filled cell in
        // its first column and in its first row.
        for (const auto [x, y] : baseGrid.Cells()) {
            if (!HasValidPosition(x, y, shape, baseGrid, overlayGrid)) continue;
            const int score = ScoreOf(GetLineMatchResult(x, y, shape, baseGrid, overlayGrid, goalTypes));
            if (score < scoreToReach) continue;
            scoreToReach = score;
            best = {x, y, shape};
        }
    }
    return best;
}

}  // namespace Nalvo::PuzzleCore::Tetris::TetrisShapeHelper
