#pragma once

#include <deque>
#include <optional>

#include "PuzzleCore/Grid/Model/SpawnPlanner.h"
#include "PuzzleCore/Grid/Spawning/ColumnSpawner.h"

namespace Nalvo::PuzzleCore::Grid {

/// Plans the refill of the whole board ahead, and releases it one block a column at a time.
class SquareGridPredictiveSpawner final : public ColumnSpawner {
public:
    /// The spawner of a board that has none of its own.
    static Ref<ISquareGridSpawner> AddTo(Engine::SceneObject& board);

    void SetSpawnParameters(const SpawnTable& spawnParameters, int seed) override;
    bool TrySpawn(SquareGrid& squareGrid, bool onlyValidate) override;
    void PushToSpawnQueue(std::span<const BlockType> blocks) override;

private:
    std::optional<SpawnPlan> MakePlan(const SquareGrid& squareGrid);
    bool Release(SquareGrid& squareGrid, bool onlyValidate);
    bool ReleaseLevelStartBlocks(SquareGrid& squareGrid, bool onlyValidate);
    bool HasUnplannedOpening(const SquareGrid& squareGrid) const;

    int m_currentSeed = 0;
    std::optional<SpawnPlan> m_spawnQueues;
    std::deque<BlockType> m_levelStartSpawnQueue;
};

}  // namespace Nalvo::PuzzleCore::Grid
