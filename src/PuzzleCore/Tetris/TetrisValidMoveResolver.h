#pragma once

#include "Engine/Core/Ref.h"
#include "PuzzleCore/Tetris/TetrisShapeHelper.h"

namespace Nalvo::PuzzleCore::Grid {
class SquareGrid;
}

namespace Nalvo::PuzzleCore::Tetris {

class TetrisShapesHolder;

/// Says whether there is room on the board for a shape, and for the hand as a whole.
class TetrisValidMoveResolver {
public:
    TetrisValidMoveResolver(Ref<Grid::SquareGrid> grid, Ref<TetrisShapesHolder> shapesHolder)
        : m_grid(std::move(grid)), m_shapesHolder(std::move(shapesHolder)) {}

    /// Whether the shape fits anywhere. No shape never does.
    bool HasValidMove(const std::optional<HandShape>& shape) const;

    /// Whether the hand holds shapes, none of which fits.
    bool IsOutOfSpace() const;

private:
    Ref<Grid::SquareGrid> m_grid;
    Ref<TetrisShapesHolder> m_shapesHolder;
};

}  // namespace Nalvo::PuzzleCore::Tetris
