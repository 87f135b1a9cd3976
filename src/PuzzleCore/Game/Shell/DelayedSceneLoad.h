#pragma once

#include <string>

#include "Engine/Scene/Component.h"
#include "Engine/Tasks/Task.h"

namespace Nalvo::PuzzleCore::Game {

class SceneLoader;

/// Keeps the loading scene up for a moment and until the login has ended, whatever its outcome, then moves on.
class DelayedSceneLoad final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;

    /// Skips what is left of the countdown, but not the wait for the login.
    void LoadSceneNow() { m_loadSceneTimeLeft = 0.0f; }

private:
    void Start() override;

    Task<> LoadWhenReady();

    Ref<SceneLoader> m_sceneLoader;
    std::string m_sceneToLoad;
    float m_delayInSecondsFirstLevel = 3.0f;  ///< for a player who has not won a level yet
    float m_delayInSeconds = 1.0f;

    float m_loadSceneTimeLeft = 3.0f;
};

}  // namespace Nalvo::PuzzleCore::Game
