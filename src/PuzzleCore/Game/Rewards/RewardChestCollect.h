#pragma once

#include <string>
#include <vector>

#include "Engine/Scene/Component.h"
#include "Engine/Tasks/Task.h"

namespace Nalvo::Engine {
class AnimationPlayer;
class Template;
class Text;
}  // namespace Nalvo::Engine

namespace Nalvo::Puzzle::Utils {
class AnimationEventListener;
}

namespace Nalvo::PuzzleCore::FlierSystem {
class FlyerTweenController;
}

namespace Nalvo::PuzzleCore::Game::Rewards {

/// The content of the chest's popup: the chest rattles, opens, shows its reward, and then offers it.
class RewardChestCollect final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;

    void SetItemInfo(const std::string& text);

    /// One coin, ready to fly from the chest to the coin counter. It outlives the popup.
    std::vector<Ref<FlierSystem::FlyerTweenController>> SpawnRewardFliers() const;

    Task<> CollectSequence();

private:
    void Start() override { CollectSequence().Forget(); }

    void OnChestAnimationEvent(const std::string&) { m_isChestOpen = true; }

    Ref<Engine::SceneObject> m_rewardInfo;
    Ref<Engine::Text> m_itemInfoLabel;
    Ref<Engine::SceneObject> m_collectContainer;
    Ref<Engine::Template> m_rewardFlyerTemplate;
    Ref<Engine::SceneObject> m_coinFlierSource;
    Ref<Engine::AnimationPlayer> m_starChestAnimation;
    Ref<Puzzle::Utils::AnimationEventListener> m_starChestAnimationEventListener;
    std::string m_starChestIdleAnimationName;
    std::string m_starChestOpenAnimationName;

    bool m_isChestOpen = false;
};

}  // namespace Nalvo::PuzzleCore::Game::Rewards
