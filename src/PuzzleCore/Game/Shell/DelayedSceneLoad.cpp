/*
 * Counts a delay down frame by frame, then waits for the login and opens the configured scene.
 * LoadSceneNow and the countdown share only m_loadSceneTimeLeft, so zeroing it is enough to end
 * the countdown at its next check.
 */
#include "PuzzleCore/Game/Shell/DelayedSceneLoad.h"

#include "Engine/Core/Time.h"
#include "Engine/Scene/Fields.h"
#include "Puzzle/NimbrelWrapper/NimbrelServices.h"
#include "PuzzleCore/Game/PlayerData/PlayerData.h"
#include "PuzzleCore/Game/Shell/SceneLoader.h"

namespace Nalvo::PuzzleCore::Game {

void DelayedSceneLoad::Describe(Engine::Fields& fields) {
    fields.Required("sceneLoader", m_sceneLoader);
    fields("sceneToLoad", m_sceneToLoad);
    fields("delayInSecondsFirstLevel", m_delayInSecondsFirstLevel);
    fields("delayInSeconds", m_delayInSeconds);
    fields.Operation("LoadSceneNow", &DelayedSceneLoad::LoadSceneNow);
}

void DelayedSceneLoad::Start() {
    const bool isNewPlayer = PlayerData::GetInt(PlayerDataKeys::CurrentLevelIndex) == 0;
    // Set before the task starts, which would otherwise count from the field's initial 3 seconds.
    // A delay of 0 skips the loop and leaves only the login wait.
    m_loadSceneTimeLeft = isNewPlayer ? m_delayInSecondsFirstLevel : m_delayInSeconds;
    LoadWhenReady().Forget();
}

Task<> DelayedSceneLoad::LoadWhenReady() {
    while (m_loadSceneTimeLeft > 0.0f) {
        co_await NextFrame();
        m_loadSceneTimeLeft -= Time::Delta();
    }
    co_await Puzzle::NimbrelWrapper::NimbrelServices::WaitNimbrelForLogin();
    m_sceneLoader->LoadScene(m_sceneToLoad);
}

}  // namespace Nalvo::PuzzleCore::Game
