#pragma once

#include <utility>
#include <vector>

#include "Engine/Tasks/Task.h"
#include "PuzzleCore/Game/PlayerData/PlayerData.h"
#include "PuzzleCore/Game/Progress/GameSignals.h"

namespace Nalvo::PuzzleCore::Rules {
class GameRules;
}

namespace Nalvo::PuzzleCore::Game::Rewards {

/// A currency and how much of it.
using Reward = std::pair<PlayerDataKeys, int>;

/// Pays a star for each level won once the meta screen is unlocked, and sells the star chest.
class MetaRewardSystem final : public Engine::Object {
public:
    explicit MetaRewardSystem(Ref<Rules::GameRules> gameRules);
    ~MetaRewardSystem() override { Dispose(); }

    /// Stops paying stars.
    void Dispose();

    /// Shows the chest and, when the player collects it, trades the stars for the rewards. It tells whether the player
    /// collected, not whether there were still enough stars.
    Task<bool> OpenRewardChest(int starCost, const std::vector<Reward>& rewards);

    /// Shows the chest and waits for the player's answer, and tells whether that was to collect. Collecting runs
    /// `onCloseAction` and sends a coin flying; the labels hold their old numbers until it lands.
    Task<bool> RewardChestOpenSequence(std::vector<Reward> rewards, Handler<> onCloseAction);

private:
    void OnLevelCompletedSignal(const LevelCompletedSignal& data);

    Ref<Rules::GameRules> m_gameRules;
};

}  // namespace Nalvo::PuzzleCore::Game::Rewards
