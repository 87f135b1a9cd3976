#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "Engine/Scene/Component.h"
#include "PuzzleCore/Game/IRewardSystem.h"
#include "PuzzleCore/Game/Progress/GameSignals.h"
#include "PuzzleCore/Game/Progress/LifeManager.h"
#include "PuzzleCore/Game/Progress/PlayerManager.h"
#include "PuzzleCore/Grid/BoardHosts.h"
#include "PuzzleCore/Rules/GameRules.h"

namespace Nalvo::PuzzleCore::Game {

class MetaSequence;

/// Decides whether the player sees the meta screen or a level, and charges a life for each level once the meta screen
/// is unlocked. It goes by its own rule set, never by the level's.
class GameManager final : public Engine::Component, public Grid::ILifeKeeper {
public:
    /// Raised each time the meta screen is shown.
    Event<> OnMetaLoaded;

    /// `makeRewardSystem` makes the star chest system when the manager wakes.
    explicit GameManager(IRewardSystem::Maker makeRewardSystem) : m_makeRewardSystem(std::move(makeRewardSystem)) {}

    static void SetTimeScale(float newTimeScale);

    void Describe(Engine::Fields& fields) override;

    // These exist once the manager has woken.
    LifeManager& GetLifeManager() { return m_lifeManager.value(); }
    PlayerManager& GetPlayerManager() { return m_playerManager.value(); }
    IRewardSystem& RewardSystem();

    /// Starts the next level a frame from now. Without a life to spend it shows the meta screen, unless forced.
    Task<> StartNewLevel(bool forceStart);

    /// The play button, which is ignored while the meta sequence runs.
    void StartLevelButton();

    void GiveLifeBack() override;
    int GetLives() override { return GetLifeManager().GetLives(); }

    bool IsMetaUnlocked() const;
    bool IsBotActive() const;
    bool IsShowingMeta() const;

    void EnableMetaCanvas();
    void EnableCoreCanvas();
    void HideAllCanvases();

private:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void OnFloatRuleChanged(const Rules::GameRules::Rule<float>& floatRule);
    void OnGameStateSignal(const GameStateSignal& data);
    bool ShouldShowMetaAfterLevel(GameStateChangeSource source) const;

    Ref<Rules::GameRules> m_rules;
    Ref<Engine::SceneObject> m_coreCanvas;
    Ref<Engine::SceneObject> m_metaCanvas;
    Ref<MetaSequence> m_metaSequence;

    std::optional<LifeManager> m_lifeManager;
    std::optional<PlayerManager> m_playerManager;
    IRewardSystem::Maker m_makeRewardSystem;
    std::unique_ptr<IRewardSystem> m_rewardSystem;
};

}  // namespace Nalvo::PuzzleCore::Game
