#pragma once

#include "Engine/Scene/Component.h"
#include "PuzzleCore/Grid/Model/SquareGridDirection.h"

namespace Nalvo::PuzzleCore::Grid::Views {

/// One side or corner of a shape that spans cells. It shows while some neighbours belong to the shape and some do not.
class Piece final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;
    void UpdateVisuals(SquareGridDirection connectedBlocks) const;

private:
    SquareGridDirection m_emptyDirectionsToEnable = SquareGridDirection::None;
    SquareGridDirection m_filledDirectionsToEnable = SquareGridDirection::None;
};

}  // namespace Nalvo::PuzzleCore::Grid::Views
