/*
 * Joins the content folder, the component registry and the scene list into one runtime, and
 * connects the services. Main enables the services before Start, so they are set up when the first
 * scene opens.
 */
#include "App/Game.h"

#include "App/ComponentTypes.h"
#include "Engine/Core/Format.h"
#include "Nimbrel/Local/LocalServer.h"
#include "Nimbrel/NimbrelSDK.h"
#include "Puzzle/Utils/Haptics.h"
#include "Puzzle/Utils/TaskExceptionObserver.h"

namespace Nalvo::App {

namespace {

// Start opens entry 0, so "First" must stay in front. For the mode "merge", "Main" leads to
// scenes/merge.
std::vector<Engine::SceneEntry> ScenesOf(std::string_view mode) {
    return {{"First", "scenes/first"}, {"Loading", "scenes/loading"}, {"Main", Format("scenes/{0}", mode)}};
}

}  // namespace

Game::Game(std::filesystem::path contentFolder, std::string_view mode)
    : m_runtime({std::move(contentFolder), ComponentTypes(), ScenesOf(mode)}) {}

void Game::Start() {
    Puzzle::Utils::TaskExceptionObserver::SpinMeUp();
    m_runtime.OpenScene(0);
    Haptics::InitializeHaptics();
}

void Game::EnableServices() {
    Nimbrel::SdkSettings settings = Nimbrel::SdkSettings::FromEnvironment();
    settings.StartStandIn = Nimbrel::Local::LocalServer::Start;
    Nimbrel::NimbrelSDK::Enable(std::move(settings));
}

}  // namespace Nalvo::App
