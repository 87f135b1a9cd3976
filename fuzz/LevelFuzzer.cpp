// Level texts, played in the real game of one mode (`--mode=NAME`, shape-hand by default): whatever a text holds, the
// level must load or be refused, and a board that loads must come to wait for the player. The game logs an error for
// some bad content of a level text: that error is the expected answer to an input that holds that content, and a fault
// anywhere else. Every other error is a fault.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "App/Options.h"
#include "Engine/Core/Log.h"
#include "HeadlessEngine.h"
#include "PuzzleCore/Game/Progress/GameSignals.h"
#include "PuzzleCore/Grid/Levels/SquareBlockLevelGroup.h"
#include "PuzzleCore/Grid/Levels/SquareGridLevelData.h"
#include "PuzzleCore/Grid/SquareGrid.h"
#include "playtest/Driver.h"

namespace {

using namespace Nalvo;
using Playtest::Json;
using PuzzleCore::Game::GameStateChange;
using PuzzleCore::Game::GameStateChangeSource;
using PuzzleCore::Game::GameStateSignal;
using PuzzleCore::Grid::SquareGridLevelData;

constexpr double Patience = 600.0;

std::string s_mode = "shape-hand";
Playtest::Driver* s_driver = nullptr;  ///< never destroyed, since the statics that it uses may be gone at exit
int s_loads = 0;                       ///< the loads of a level since the input was given

/// The goal kinds that a level can name. Each counts blocks of its own type; any other number adds no goal.
constexpr std::array GoalKinds{-1, 1, 2, 3, 4, 5, 6, 302, 500, 501, 600, 601, 602, 603, 700};

/// What a level text holds that the game must answer with an error.
struct BadContent {
    std::string Unreadable;  ///< why the text cannot be read as a level; empty when it can
    int RepeatedGoals = 0;   ///< goals of a kind that an earlier goal of the level already has
};

BadContent FindBadContent(std::string_view text) {
    BadContent found;
    try {
        std::set<int> kinds;
        for (const auto& goal : SquareGridLevelData::Parse(text).Goals) {
            const int kind = static_cast<int>(goal.GoalType);
            if (std::ranges::find(GoalKinds, kind) != GoalKinds.end() && !kinds.insert(kind).second) {
                ++found.RepeatedGoals;
            }
        }
    } catch (const std::exception& error) {
        found.Unreadable = error.what();
    }
    return found;
}

/// "Level index N is not valid. Please fix it in level editor.", which a refused level logs.
bool IsRefusal(std::string_view error) {
    constexpr std::string_view Start = "Level index ";
    constexpr std::string_view End = " is not valid. Please fix it in level editor.";
    if (!error.starts_with(Start) || !error.ends_with(End) || error.size() == Start.size() + End.size()) return false;
    const std::string_view index = error.substr(Start.size(), error.size() - Start.size() - End.size());
    return std::ranges::all_of(index, [](char c) { return c >= '0' && c <= '9'; });
}

/// The level's own parse error, named as the level group names it.
bool NamesUnreadableText(std::string_view error, std::string_view problem) {
    return !problem.empty() && error.starts_with("Level index ") && error.ends_with(": " + std::string(problem));
}

/// The logged errors that the content does not call for, and the answers that it calls for and did not get, over
/// that many loads of one text. At each load, a text that cannot be read is named with what is wrong with it; a
/// refused level says so, once; and each goal of a kind that the level already has is refused with "Multiple addition
/// of same goal not supported", once.
std::vector<std::string> FindFaults(const std::vector<std::string>& errors, const BadContent& content, bool hasLoaded,
                                    int loads) {
    const int goalsToRefuse = hasLoaded ? content.RepeatedGoals * loads : 0;
    const int refusals = hasLoaded ? 0 : loads;
    std::vector<std::string> faults;
    int refusedGoals = 0;
    int saidRefused = 0;
    int namedUnreadable = 0;
    for (const std::string& error : errors) {
        if (error == "Multiple addition of same goal not supported" && refusedGoals < goalsToRefuse) {
            ++refusedGoals;
        } else if (IsRefusal(error) && saidRefused < refusals) {
            ++saidRefused;
        } else if (NamesUnreadableText(error, content.Unreadable) && namedUnreadable < loads) {
            ++namedUnreadable;
        } else {
            faults.push_back(error);
        }
    }
    if (refusedGoals < goalsToRefuse) {
        faults.push_back(Format("{0} goals of a kind that the level already had, and no error for them",
                                goalsToRefuse - refusedGoals));
    }
    if (saidRefused < refusals) faults.emplace_back("the level was refused without saying why");
    return faults;
}

/// At rest, or with a charged power-up waiting to be aimed: with no finger down, the board stays in `Drag` only then.
/// What else is on the screen, such as a popup left from the levels before, does not count.
bool IsWaitingForPlayer(const PuzzleCore::Grid::SquareGrid& board) {
    return board.IsAtRest() || board.CurrentTickAction() == PuzzleCore::Grid::GameTickAction::Drag;
}

void CountLoad(const GameStateSignal& signal) {
    if (signal.GameStateChange == GameStateChange::LoadCore) ++s_loads;
}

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
    Signals::Connect<GameStateSignal>(&CountLoad);
    // Otherwise every input would go to a board that never plays.
    const Ref<PuzzleCore::Grid::SquareGrid>& board = s_driver->GetSession().Board();
    if (!board || !board->HasLevel()) Fuzzing::Fail("the game did not open the mode's first level");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Engine::LogRecorder log;
    Playtest::Session& session = s_driver->GetSession();
    const Ref<PuzzleCore::Grid::SquareGrid>& board = session.Board();
    std::string text(reinterpret_cast<const char*>(data), size);
    const BadContent content = FindBadContent(text);
    board->LevelGroup()->ReplaceWithSingleLevel(std::move(text));
    // Leaving a level that the meta screen does not follow starts it again, which loads this text once more.
    s_loads = 0;
    Signals::Send(GameStateSignal{GameStateChange::LoadCore, GameStateChangeSource::None});
    session.RunFrame();
    if (session.CurrentScreen() != Playtest::Screen::Level) Fuzzing::Fail("the game did not show the board");
    const bool hasLoaded = board->HasLevel();

    const double deadline = session.Platform().RealTime() + Patience;
    while (!IsWaitingForPlayer(*board) && !board->IsTickStopped() && board->HasLevel()) {
        if (session.Platform().RealTime() >= deadline) Fuzzing::Fail("the game never came to wait for the player");
        session.RunFrame();
    }
    Signals::Send(GameStateSignal{GameStateChange::LoadMeta, GameStateChangeSource::ExitLevelPopup});
    session.RunFrame();

    const std::vector<std::string> errors = log.Messages(Engine::LogLevel::Error);
    std::vector<std::string> faults = FindFaults(errors, content, hasLoaded, s_loads);
    if (log.ErrorCount() > static_cast<int>(errors.size())) faults.emplace_back("more errors than the log keeps");
    if (!faults.empty()) {
        std::string message = hasLoaded ? "the level loaded" : "the level was refused";
        for (auto fault = faults.begin(); fault != faults.end();) {
            const auto same =
                std::find_if(fault, faults.end(), [&](const std::string& other) { return other != *fault; });
            message += "; " + *fault + (same - fault > 1 ? Format(" ({0} times)", same - fault) : "");
            fault = same;
        }
        Fuzzing::Fail(message);
    }
    return 0;
}
