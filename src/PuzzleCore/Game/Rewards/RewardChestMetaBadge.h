#pragma once

#include "Engine/Scene/Component.h"
#include "PuzzleCore/Game/IMetaStep.h"

namespace Nalvo::Engine {
class Image;
class Template;
class Text;
}  // namespace Nalvo::Engine

namespace Nalvo::PuzzleCore::Rules {
class GameRules;
}

namespace Nalvo::PuzzleCore::UI {
class PlayerIntDataLabel;
}

namespace Nalvo::PuzzleCore::Game {
class GameManager;
}

namespace Nalvo::PuzzleCore::Game::Rewards {

/// Shows the player's stars against the price of the chest. As a step of the meta sequence it flies a new star in,
/// explains the chest the first time, and opens it when it can be paid for.
class RewardChestMetaBadge final : public Engine::Component, public IMetaStep {
public:
    /// Opens the popup that explains the chest.
    static void OpenRewardPopup();

    void Describe(Engine::Fields& fields) override;

    int Priority() const override { return m_priority; }
    Task<> Run() override;

    bool CanOpenChest() const;

    /// Tells whether a chest was due and the player collected it.
    Task<bool> TryCollectChest();

    /// Flies a star to the badge; the star count changes when it lands.
    Task<> ShowStarFlier();

    void UpdateProgressVisuals();

    /// From 0, empty, to 1, full.
    void SetProgressBarFill(float fillPercentage);

private:
    static constexpr int NeverRun = -1;

    void OnEnable() override;
    void OnDisable() override { StopFollowingStarLabel(); }

    Task<> ShowTutorial();
    Task<> ShowNewStars(int stars, bool waitForFlier);
    void StopFollowingStarLabel();
    int ChestCost() const;

    Ref<GameManager> m_gameManager;
    Ref<Rules::GameRules> m_gameRules;
    Ref<Engine::SceneObject> m_badgeContainer;
    Ref<Engine::Text> m_starProgressLabel;
    Ref<UI::PlayerIntDataLabel> m_starLabel;
    Ref<Engine::Image> m_progressBarImage;
    float m_minProgressBarWidth = 0.0f;
    float m_maxProgressBarWidth = 0.0f;
    Ref<Engine::Template> m_starFlierTemplate;
    Ref<Engine::SceneObject> m_starFlierSource;
    Ref<Engine::SceneObject> m_starFlierTarget;
    int m_priority = 1;

    int m_lastSeenStarAmount = NeverRun;
};

}  // namespace Nalvo::PuzzleCore::Game::Rewards
