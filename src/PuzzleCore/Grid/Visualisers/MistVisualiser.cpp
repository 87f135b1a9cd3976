/*
 * Keeps one view per overlay cell in step with the overlay grid. An array remembers the type last
 * shown in each cell together with its view, so an update replaces only the views whose type has
 * changed. Afterwards every view that exists is joined to its neighbours again.
 */
#include "PuzzleCore/Grid/Visualisers/MistVisualiser.h"

#include "Engine/Scene/Fields.h"
#include "Engine/Scene/Template.h"
#include "Engine/Scene/World.h"
#include "PuzzleCore/Grid/Model/SquareGridHelper.h"
#include "PuzzleCore/Grid/SquareGrid.h"
#include "PuzzleCore/Grid/Views/PieceComposer.h"
#include "PuzzleCore/Grid/Views/TileView.h"

namespace Nalvo::PuzzleCore::Grid {

using Engine::SceneObject;

namespace {

constexpr int MistSortingOrder = 10;

// Both components are optional: a view without a composer is still sorted, and one without a tile
// view is still joined.
void JoinToNeighbours(const SceneObject& view, const BlockGrid& overlayGrid, const SquareBlock& block) {
    if (const Ref<Views::PieceComposer> composer = view.GetComponent<Views::PieceComposer>()) {
        composer->SetConnectedBlocks(SquareGridHelper::GetConnectedEdges(overlayGrid, block, block.X, block.Y));
    }
    if (const Ref<Views::TileView> sorting = view.GetComponent<Views::TileView>())
        sorting->SetSortingOrder(MistSortingOrder);
}

}  // namespace

void MistVisualiser::Describe(Engine::Fields& fields) {
    fields.Required("mistTemplate", m_mistTemplate);
}

void MistVisualiser::UpdateBoard(const SquareGrid& squareGrid) {
    const BlockGrid& overlayGrid = squareGrid.OverlayGrid();
    // An array that does not match the grid cannot be indexed by its cells, so the old views go
    // and every cell starts over.
    if (m_spawnedMist.Cells() != overlayGrid.Cells()) {
        Clear();
        m_spawnedMist = Array2d<Shown>(overlayGrid.Width(), overlayGrid.Height());
    }

    for (const SquareBlock& block : overlayGrid) {
        Shown& shown = m_spawnedMist(block.X, block.Y);
        if (shown.Type != block.Type) {
            Engine::Destroy(shown.View);
            // The type is stored even when no view could be made, so a type without a template is
            // not tried again on each update.
            shown = {block.Type, CreateView(squareGrid, block)};
        }
        // Unchanged cells are joined again too, because a change next door alters which of their
        // edges connect.
        if (shown.View) JoinToNeighbours(*shown.View, overlayGrid, block);
    }
}

void MistVisualiser::Clear() {
    // The views are children of this object, so emptying the array alone would leave them in the
    // scene.
    for (const Shown& shown : m_spawnedMist) Engine::Destroy(shown.View);
    m_spawnedMist = {};
}

Ref<SceneObject> MistVisualiser::CreateView(const SquareGrid& grid, const SquareBlock& block) const {
    const Ref<Engine::Template> view = block.Type == Blocks::Mist ? m_mistTemplate : grid.GetBlockTemplate(block.Type);
    // The view takes its position from the tile but is parented to this object, so its removal is
    // up to this class and not to the tile.
    return view ? Engine::InstantiateAt(view, grid.GetTile(block.X, block.Y)->Self()->Position(), &Owner()) : nullptr;
}

}  // namespace Nalvo::PuzzleCore::Grid
