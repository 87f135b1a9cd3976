#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Tasks/Task.h"
#include "PuzzleCore/Game/PlayerData/PlayerData.h"

namespace Nalvo::PuzzleCore::Rules {
class GameRules;
}

namespace Nalvo::PuzzleCore::Game {

/// A currency and how much of it.
using Reward = std::pair<PlayerDataKeys, int>;

/// What the flow needs of the star chest system that it owns. The system sits above the flow, so the flow is handed a
/// way to make one; dropping it stops it.
class IRewardSystem {
public:
    /// Makes the system that goes by these rules.
    using Maker = std::function<std::unique_ptr<IRewardSystem>(Ref<Rules::GameRules>)>;

    virtual ~IRewardSystem() = default;

    /// Shows the chest and, when the player collects it, trades the stars for the rewards. It tells whether the player
    /// collected, not whether there were still enough stars.
    virtual Task<bool> OpenRewardChest(int starCost, const std::vector<Reward>& rewards) = 0;
};

}  // namespace Nalvo::PuzzleCore::Game
