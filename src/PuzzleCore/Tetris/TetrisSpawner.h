#pragma once

#include "Engine/Scene/Component.h"
#include "PuzzleCore/Grid/ISquareGridSpawner.h"

namespace Nalvo::PuzzleCore::Tetris {

class TetrisShapesHolder;

/// The spawner of a board that only the player fills. It passes the level's spawn table on to the hand.
class TetrisSpawner final : public Engine::Component, public Grid::ISquareGridSpawner {
public:
    void Describe(Engine::Fields& fields) override;

    int GetColorAmount() const override { return 3; }
    void SetSpawnParameters(const Grid::SpawnTable& spawnParameters, int seed) override;
    const Grid::SpawnTable& GetSpawnParameters() const override { return m_spawnParameters; }
    bool TrySpawn(Grid::SquareGrid& /*squareGrid*/, bool /*onlyValidate*/) override { return false; }
    void PushToSpawnQueue(std::span<const Grid::BlockType> /*blocks*/) override {}

private:
    Ref<TetrisShapesHolder> m_shapesHolder;
    Grid::SpawnTable m_spawnParameters;
};

}  // namespace Nalvo::PuzzleCore::Tetris
