// Level texts, played in the real game of one mode (`--mode=NAME`, shape-hand by default): whatever a text holds, the
// level must load or be refused, and a board that loads must come to rest with no error in the log. A refused level
// logs why, so only then is an error the expected answer.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "App/Options.h"
#include "Engine/Core/Log.h"
#include "HeadlessEngine.h"
#include "PuzzleCore/Game/Progress/GameSignals.h"
#include "PuzzleCore/Grid/Levels/SquareBlockLevelGroup.h"
#include "PuzzleCore/Grid/SquareGrid.h"
#include "playtest/Driver.h"

namespace {

using namespace Nalvo;
using Playtest::Json;
using PuzzleCore::Game::GameStateChange;
using PuzzleCore::Game::GameStateChangeSource;
using PuzzleCore::Game::GameStateSignal;

constexpr double Patience = 600.0;

std::string s_mode = "shape-hand";
Playtest::Driver* s_driver = nullptr;  ///< never destroyed, since the statics that it uses may be gone at exit

/// The mode's first shipped level, with which the game starts before it is given the inputs.
std::filesystem::path FirstLevel(const std::filesystem::path& content) {
    std::vector<std::filesystem::path> levels;
    for (const auto& entry : std::filesystem::directory_iterator(content / "levels" / s_mode)) levels.push_back(entry);
    if (levels.empty()) Fuzzing::Fail("the mode " + s_mode + " has no levels");
    return *std::ranges::min_element(levels);
}

/// Plays through the driver's commands, which answer with an error or the state.
void Run(const std::string& command) {
    const Json answer = s_driver->Run(command);
    if (answer.contains("error")) Fuzzing::Fail(command + ": " + answer["error"].get<std::string>());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argumentCount, char*** arguments) {
    constexpr std::string_view ModeFlag = "--mode=";
    for (int i = 1; i < *argumentCount; ++i) {
        const std::string_view argument = (*arguments)[i];
        if (argument.starts_with(ModeFlag)) s_mode = argument.substr(ModeFlag.size());
    }
    const std::filesystem::path content = App::FindContentFolder();
    s_driver = new Playtest::Driver({.Mode = s_mode, .ContentFolder = content});
    Run("level " + FirstLevel(content).string());
    Run("start");
    // Otherwise every input would go to a board that never plays.
    const Ref<PuzzleCore::Grid::SquareGrid>& board = s_driver->GetSession().Board();
    if (!board || !board->HasLevel()) Fuzzing::Fail("the game did not open the mode's first level");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Engine::LogRecorder log;
    Playtest::Session& session = s_driver->GetSession();
    const Ref<PuzzleCore::Grid::SquareGrid>& board = session.Board();
    board->LevelGroup()->ReplaceWithSingleLevel(std::string(reinterpret_cast<const char*>(data), size));
    Signals::Send(GameStateSignal{GameStateChange::LoadCore, GameStateChangeSource::None});
    session.RunFrame();
    if (session.CurrentScreen() != Playtest::Screen::Level) Fuzzing::Fail("the game did not show the board");
    const bool hasLoaded = board->HasLevel();

    const double deadline = session.Platform().RealTime() + Patience;
    while (!board->IsAtRest() && !board->IsTickStopped() && board->HasLevel()) {
        if (session.Platform().RealTime() >= deadline) Fuzzing::Fail("the board never came to rest");
        session.RunFrame();
    }
    if (hasLoaded && log.ErrorCount() > 0) {
        const std::vector<std::string> errors = log.Messages(Engine::LogLevel::Error);
        Fuzzing::Fail("the level loaded, and then the game logged: " + (errors.empty() ? "an error" : errors.front()));
    }
    Signals::Send(GameStateSignal{GameStateChange::LoadMeta, GameStateChangeSource::ExitLevelPopup});
    session.RunFrame();
    return 0;
}
