#pragma once

#include <string>
#include <vector>

#include "Engine/Scene/Component.h"
#include "PuzzleCore/Game/IMetaStep.h"

namespace Nalvo::Engine {
class AnimationPlayer;
class ParticleSystem;
}  // namespace Nalvo::Engine

namespace Nalvo::Puzzle::Utils {
class AnimationEventListener;
}

namespace Nalvo::PuzzleCore::Rules {
class GameRules;
}

namespace Nalvo::PuzzleCore::UI {

class PlayerIntDataLabel;

/// The meta screen's level number. It holds the old number until its clip reaches the event "UpdateLevel".
/// It must stand above its label in the tree, so that it is enabled first.
class LevelCounterAnimation final : public Engine::Component, public Game::IMetaStep {
public:
    /// Forgets that the counter has been shown in this run.
    static void ResetStatics() { s_lastSeenLevelIndex = NeverShown; }

    void Describe(Engine::Fields& fields) override;

    int Priority() const override { return m_priority; }
    Task<> Run() override;

    /// Plays the clips one after another, and then idles.
    Task<> ShowAnimation(std::vector<std::string> animationSequence);

private:
    static constexpr int NeverShown = -1;

    void OnEnable() override;

    void PrepareFirstShowing(int levelIndex);
    void OnAnimationEvent(const std::string& eventName);

    static inline int s_lastSeenLevelIndex = NeverShown;

    Ref<Rules::GameRules> m_gameRules;
    Ref<PlayerIntDataLabel> m_levelLabel;
    Ref<Puzzle::Utils::AnimationEventListener> m_animationEventListener;
    Ref<Engine::AnimationPlayer> m_animation;
    std::string m_openingAnimationName;
    std::string m_updateAnimationName;
    std::string m_idleAnimation;
    Ref<Engine::ParticleSystem> m_splatParticles;  ///< may be absent
    int m_priority = 0;
};

}  // namespace Nalvo::PuzzleCore::UI
