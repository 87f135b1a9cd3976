/*
 * Switches a piece's object on or off by testing the connected directions against its two masks.
 */
#include "PuzzleCore/Grid/Views/Piece.h"

#include "Engine/Scene/Fields.h"
#include "Engine/Scene/SceneObject.h"

namespace Nalvo::PuzzleCore::Grid::Views {

void Piece::Describe(Engine::Fields& fields) {
    fields("emptyDirectionsToEnable", m_emptyDirectionsToEnable);
    fields("filledDirectionsToEnable", m_filledDirectionsToEnable);
}

void Piece::UpdateVisuals(SquareGridDirection connectedBlocks) const {
    // Every filled direction must be connected and no empty one may be. With both masks at None,
    // the piece shows whatever the neighbours are.
    const bool isShown = (connectedBlocks & m_filledDirectionsToEnable) == m_filledDirectionsToEnable &&
                         (connectedBlocks & m_emptyDirectionsToEnable) == SquareGridDirection::None;
    if (isShown != Owner().IsActiveSelf()) Owner().SetActive(isShown);
}

}  // namespace Nalvo::PuzzleCore::Grid::Views
