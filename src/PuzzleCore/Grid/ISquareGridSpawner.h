#pragma once

#include <functional>
#include <span>

#include "Engine/Core/Ref.h"
#include "PuzzleCore/Grid/Model/SquareGridSpawnParameters.h"

namespace Nalvo::Engine {
class SceneObject;
}

namespace Nalvo::PuzzleCore::Grid {

class SquareGrid;

/// Refills the board's empty cells. The board takes the first one among its children.
class ISquareGridSpawner {
public:
    /// Makes a spawner on an object of its own under the board's.
    using Maker = std::function<Ref<ISquareGridSpawner>(Engine::SceneObject& board)>;

    virtual ~ISquareGridSpawner() = default;

    /// `RandomBlock` becomes a colour from 1 to this.
    virtual int GetColorAmount() const = 0;

    /// Called at the start of every level; nothing of the level before is spawned after it.
    virtual void SetSpawnParameters(const SpawnTable& spawnParameters, int seed) = 0;
    virtual const SpawnTable& GetSpawnParameters() const = 0;

    /// Places new blocks and says whether it did; with `onlyValidate`, says whether it would.
    virtual bool TrySpawn(SquareGrid& squareGrid, bool onlyValidate) = 0;

    /// Asks for these types to be spawned first. A spawner may ignore it.
    virtual void PushToSpawnQueue(std::span<const BlockType> blocks) = 0;
};

}  // namespace Nalvo::PuzzleCore::Grid
