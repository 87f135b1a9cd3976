/*
 * Tries a shape at the board's cells until one takes it, and judges the hand by putting each
 * slot's shape through that same test.
 */
#include "PuzzleCore/Tetris/TetrisValidMoveResolver.h"

#include <algorithm>

#include "PuzzleCore/Tetris/TetrisShapesHolder.h"

namespace Nalvo::PuzzleCore::Tetris {

bool TetrisValidMoveResolver::HasValidMove(const std::optional<HandShape>& shape) const {
    const Grid::SquareGrid& board = *m_grid;
    return shape && std::ranges::any_of(board.BaseGrid().Cells(), [&](Grid::GridCoordinate cell) {
               return TetrisShapeHelper::HasValidPosition(cell.x, cell.y, *shape, board.BaseGrid(),
                                                          board.OverlayGrid());
           });
}

bool TetrisValidMoveResolver::IsOutOfSpace() const {
    const auto fits = [this](const auto& slot) { return HasValidMove(slot.second); };
    // An empty hand is not out of space: without the first check, none_of would be true for it.
    return m_shapesHolder->HasAnyShape() && std::ranges::none_of(m_shapesHolder->ShapeInSlots(), fits);
}

}  // namespace Nalvo::PuzzleCore::Tetris
