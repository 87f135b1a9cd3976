#include "PuzzleCore/Grid/Spawning/SquareGridTopRowSpawner.h"

#include "PuzzleCore/Grid/SquareGrid.h"

namespace Nalvo::PuzzleCore::Grid {

bool SquareGridTopRowSpawner::TrySpawn(SquareGrid& squareGrid, bool onlyValidate) {
    if (!CanDrawBlocks()) return false;
    bool spawned = false;
    for (int column = 0; column < squareGrid.Width(); ++column) {
        const SquareBlock entry = FindEntryCell(squareGrid, column);
        if (!entry.IsValid()) continue;
        if (onlyValidate) return true;
        spawned |= squareGrid.PlaceBlockType(entry.X, entry.Y, Table().GetNextSpawnType(), BaseLayer);
    }
    return spawned;
}

/// A table without weight always gives its last row. If that is `Empty`, no column would ever fill.
bool SquareGridTopRowSpawner::CanDrawBlocks() const {
    const SpawnTable& table = GetSpawnParameters();
    return TotalWeight(table) > 0 || (!table.empty() && table.back().SpawnType != BlockType::Empty);
}

}  // namespace Nalvo::PuzzleCore::Grid
