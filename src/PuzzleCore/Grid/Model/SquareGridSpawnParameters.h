#pragma once

#include <cstdint>
#include <vector>

#include "Engine/Core/Random.h"
#include "PuzzleCore/Grid/Model/BlockGrid.h"

namespace Nalvo::PuzzleCore::Grid {

/// One row of a level's spawn table.
struct SpawnParameter {
    /// The weight that the row is drawn with: 0 for a negative one, and for a row that would spawn nothing.
    int Weight() const { return SpawnWeight > 0 && SpawnType != BlockType::Empty ? SpawnWeight : 0; }

    bool operator==(const SpawnParameter&) const = default;

    BlockType SpawnType = BlockType::Empty;
    int SpawnWeight = 0;
};

using SpawnTable = std::vector<SpawnParameter>;

std::int64_t TotalWeight(const SpawnTable& table);

/// A weighted spawn table with a random sequence of its own, whatever else is drawn in between. It draws through the
/// global generator and leaves that where the draw ended, so the rest of a level follows from the table's seed too.
class SquareGridSpawnParameters {
public:
    SquareGridSpawnParameters() = default;
    explicit SquareGridSpawnParameters(SpawnTable spawnParameters) : m_spawnParameters(std::move(spawnParameters)) {}

    const SpawnTable& SpawnParameters() const { return m_spawnParameters; }
    int RandomSeed() const { return m_randomSeed; }

    void SetSpawnSeed(int seed);

    /// The number of rows that can be drawn.
    int DifferentSpawnTypesAmount() const;

    /// One weighted draw, from another table when one is given, and with the given roll when that is not negative.
    /// A table without weight gives its last row, and one without rows `Empty`.
    BlockType GetNextSpawnType(const SpawnTable* spawnParameterOverride = nullptr, int overrideRandomWeight = -1);

    /// The table's types in a random order that favours those which are scarce on the grid.
    std::vector<BlockType> GetPrioritizedSpawnOrder(const BlockGrid& grid);

private:
    SpawnTable m_spawnParameters;
    int m_randomSeed = 0;
    Random::State m_lastSpawnState;
};

}  // namespace Nalvo::PuzzleCore::Grid
