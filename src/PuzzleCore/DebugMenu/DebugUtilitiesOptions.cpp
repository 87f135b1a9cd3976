#include "PuzzleCore/DebugMenu/DebugUtilitiesOptions.h"

#include "Engine/Core/Statics.h"
#include "Engine/Platform/Platform.h"
#include "PuzzleCore/Game/PlayerData/PlayerData.h"

namespace Nalvo::PuzzleCore::DebugMenu {

void DebugUtilitiesOptions::Create() {
    if (s_instance) return;
    auto options = std::make_unique<DebugUtilitiesOptions>();
    s_instance = options.get();
    Engine::DebugConsole::Current().AddOptionsContainer(std::move(options));
}

void DebugUtilitiesOptions::DeletePlayerPrefs() {
    Log::Info("DeletePlayerPrefs");
    PlayerData::DeleteAll();

    // The game winds down in order, and nothing that it stores on the way may reach the new player.
    Engine::Statics::ResetAfterRun(&PlayerData::DeleteAll);
    Engine::Platform::Current().RequestRestart();
}

}  // namespace Nalvo::PuzzleCore::DebugMenu
