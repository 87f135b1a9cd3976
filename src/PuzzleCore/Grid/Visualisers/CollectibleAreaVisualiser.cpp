/*
 * Keeps a marker on the row 0 cell of each column that holds an egg, and destroys it when the
 * column's last egg is gone. Every update scans all columns and changes only the slots that no
 * longer fit.
 */
#include "PuzzleCore/Grid/Visualisers/CollectibleAreaVisualiser.h"

#include "Engine/Scene/Fields.h"
#include "Engine/Scene/Template.h"
#include "Engine/Scene/World.h"
#include "PuzzleCore/Grid/SquareGrid.h"

namespace Nalvo::PuzzleCore::Grid {

using Engine::SceneObject;

namespace {

constexpr const char* MarkerName = "Leaves";

bool HasEggInColumn(const SquareGrid& grid, int x) {
    for (int y = 0; y < grid.Height(); ++y) {
        if (grid.GetSquareBlock(x, y, false).Type == Blocks::Egg) return true;
    }
    return false;
}

}  // namespace

void CollectibleAreaVisualiser::Describe(Engine::Fields& fields) {
    fields.Required("leavesTemplate", m_leavesTemplate);
}

void CollectibleAreaVisualiser::UpdateBoard(const SquareGrid& grid) {
    // Columns that remain keep their markers, and new ones start with null.
    m_tileLeaves.resize(static_cast<std::size_t>(grid.Width()));
    for (int x = 0; Ref<SceneObject> & marker : m_tileLeaves) {
        if (!HasEggInColumn(grid, x)) {
            // The exchange empties the slot as it hands the marker over, so the slot does not go
            // on referring to a destroyed object.
            Engine::Destroy(std::exchange(marker, nullptr));
        } else if (!marker || marker->IsBeingDestroyed()) {
            // A marker that is already being destroyed counts as absent and is replaced.
            marker = PutMarkerOn(*grid.GetTile(x, 0)->Self());
        }
        ++x;
    }
}

Ref<SceneObject> CollectibleAreaVisualiser::PutMarkerOn(SceneObject& cell) const {
    // Looking for the name on the cell adopts a marker that is already there, so a cell does not
    // get two. This relies on the name set below.
    Ref<SceneObject> marker = cell.Find(MarkerName);
    if (marker && !marker->IsBeingDestroyed()) return marker;

    marker = Engine::Instantiate(m_leavesTemplate, &cell);
    marker->SetName(MarkerName);
    return marker;
}

}  // namespace Nalvo::PuzzleCore::Grid
