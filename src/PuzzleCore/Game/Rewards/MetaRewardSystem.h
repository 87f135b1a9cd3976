#pragma once

#include <memory>
#include <vector>

#include "Engine/Tasks/Task.h"
#include "PuzzleCore/Game/IRewardSystem.h"
#include "PuzzleCore/Game/Progress/GameSignals.h"

namespace Nalvo::PuzzleCore::Rules {
class GameRules;
}

namespace Nalvo::PuzzleCore::Game::Rewards {

/// Pays a star for each level won once the meta screen is unlocked, and sells the star chest.
class MetaRewardSystem final : public Engine::Object, public IRewardSystem {
public:
    explicit MetaRewardSystem(Ref<Rules::GameRules> gameRules);
    ~MetaRewardSystem() override { Dispose(); }

    /// The one that the game hands its `GameManager`.
    static std::unique_ptr<IRewardSystem> Make(Ref<Rules::GameRules> gameRules);

    /// Stops paying stars.
    void Dispose();

    Task<bool> OpenRewardChest(int starCost, const std::vector<Reward>& rewards) override;

    /// Shows the chest and waits for the player's answer, and tells whether that was to collect. Collecting runs
    /// `onCloseAction` and sends a coin flying; the labels hold their old numbers until it lands.
    Task<bool> RewardChestOpenSequence(std::vector<Reward> rewards, Handler<> onCloseAction);

private:
    void OnLevelCompletedSignal(const LevelCompletedSignal& data);

    Ref<Rules::GameRules> m_gameRules;
};

}  // namespace Nalvo::PuzzleCore::Game::Rewards
