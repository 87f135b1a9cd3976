/*
 * Holds the seeded spawn table and finds the cell where a column can take a block.
 */
#include "PuzzleCore/Grid/Spawning/ColumnSpawner.h"

#include "PuzzleCore/Grid/SquareGrid.h"

namespace Nalvo::PuzzleCore::Grid {

void ColumnSpawner::SetSpawnParameters(const SpawnTable& spawnParameters, int seed) {
    m_spawnParameters = SquareGridSpawnParameters(spawnParameters);
    // Seeding comes after the new table is in place, since the assignment above replaces the whole
    // object and any seed it held.
    m_spawnParameters.SetSpawnSeed(seed != 0 ? seed : Random::FreshSeed());
}

SquareBlock ColumnSpawner::FindEntryCell(const SquareGrid& squareGrid, int column) {
    const BlockGrid& grid = squareGrid.GetCurrentGrid(true);
    const SquareBlock top = SquareGridHelper::GetSquareBlock(column, grid.Height() - 1, grid);
    return top.IsEmpty() ? top : SquareGrid::FindNextEmptyBlockBelow(top, grid);
}

}  // namespace Nalvo::PuzzleCore::Grid
