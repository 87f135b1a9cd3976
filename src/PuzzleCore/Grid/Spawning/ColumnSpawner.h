#pragma once

#include "Engine/Scene/Component.h"
#include "PuzzleCore/Grid/ISquareGridSpawner.h"

namespace Nalvo::PuzzleCore::Grid {

/// What the two spawners that drop blocks in from the top have in common: the level's table, and where blocks enter.
class ColumnSpawner : public Engine::Component, public ISquareGridSpawner {
public:
    int GetColorAmount() const final { return m_spawnParameters.DifferentSpawnTypesAmount(); }

    /// A seed of 0 stands for a fresh one.
    void SetSpawnParameters(const SpawnTable& spawnParameters, int seed) override;
    const SpawnTable& GetSpawnParameters() const final { return m_spawnParameters.SpawnParameters(); }

protected:
    /// The empty cell through which a column takes its next block; invalid while it has none.
    static SquareBlock FindEntryCell(const SquareGrid& squareGrid, int column);

    SquareGridSpawnParameters& Table() { return m_spawnParameters; }

private:
    SquareGridSpawnParameters m_spawnParameters;
};

}  // namespace Nalvo::PuzzleCore::Grid
