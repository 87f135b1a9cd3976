#pragma once

#include "PuzzleCore/Grid/Spawning/ColumnSpawner.h"

namespace Nalvo::PuzzleCore::Grid {

/// Drops one weighted random block into each column that has room.
class SquareGridTopRowSpawner final : public ColumnSpawner {
public:
    bool TrySpawn(SquareGrid& squareGrid, bool onlyValidate) override;
    void PushToSpawnQueue(std::span<const BlockType> /*blocks*/) override {}

private:
    bool CanDrawBlocks() const;
};

}  // namespace Nalvo::PuzzleCore::Grid
