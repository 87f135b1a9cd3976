#pragma once

#include <vector>

#include "Engine/Scene/Component.h"
#include "PuzzleCore/Grid/ISquareGridSpawner.h"

namespace Nalvo::PuzzleCore::Merge {

/// The spawner of merge levels. It places nothing until the player deals, which drops seeds on random empty cells for
/// one move. The level's spawn table and seed play no part.
class MergeSpawner final : public Engine::Component, public Grid::ISquareGridSpawner {
public:
    void Describe(Engine::Fields& fields) override;

    /// Has this many blocks dealt by the next cascade. It is ignored unless the board is idle and has moves left.
    void DealButton(int blockAmount);

    int GetColorAmount() const override { return 1; }
    void SetSpawnParameters(const Grid::SpawnTable& spawnParameters, int seed) override;
    const Grid::SpawnTable& GetSpawnParameters() const override { return m_spawnParameters; }
    bool TrySpawn(Grid::SquareGrid& squareGrid, bool onlyValidate) override;
    void PushToSpawnQueue(std::span<const Grid::BlockType>) override {}

private:
    int m_seed = 0;  ///< kept with the table; a deal draws its cells with the list shuffle's own generator
    Grid::SpawnTable m_spawnParameters;
    std::vector<Grid::BlockType> m_spawnQueue;
};

}  // namespace Nalvo::PuzzleCore::Merge
