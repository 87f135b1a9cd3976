/*
 * Stores a cell's connected directions and passes them to each piece below it, which decides for
 * itself whether to show.
 */
#include "PuzzleCore/Grid/Views/PieceComposer.h"

#include "Engine/Scene/SceneObject.h"
#include "PuzzleCore/Grid/Views/Piece.h"

namespace Nalvo::PuzzleCore::Grid::Views {

void PieceComposer::SetConnectedBlocks(SquareGridDirection connectedBlocks) {
    m_connectedBlocks = connectedBlocks;
    UpdateSubBlocks();
}

const std::vector<Ref<Piece>>& PieceComposer::GetSubBlocks() {
    // Inactive pieces must be included: a piece hides by deactivating its object, and one hidden
    // at this single lookup would otherwise never be switched on again.
    if (!m_subBlocks) m_subBlocks = Owner().GetComponentsInChildren<Piece>(Engine::Inactive::Include);
    return *m_subBlocks;
}

void PieceComposer::UpdateSubBlocks() {
    for (const Ref<Piece>& piece : GetSubBlocks()) piece->UpdateVisuals(m_connectedBlocks);
}

}  // namespace Nalvo::PuzzleCore::Grid::Views
