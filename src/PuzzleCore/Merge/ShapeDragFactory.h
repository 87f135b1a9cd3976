#pragma once

#include <optional>

#include "Engine/Scene/Fields.h"
#include "PuzzleCore/Grid/SquareGrid.h"

namespace Nalvo::PuzzleCore::Merge {

/// Owns a drag handler that needs nothing but the board, and makes it the board's way of playing.
template <class DragHandler>
class ShapeDragFactory : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) final { fields.Required("squareGrid", m_squareGrid); }

private:
    void Awake() final { m_squareGrid->PushDragHandler(&m_dragHandler.emplace(m_squareGrid)); }

    Ref<Grid::SquareGrid> m_squareGrid;
    std::optional<DragHandler> m_dragHandler;
};

}  // namespace Nalvo::PuzzleCore::Merge
