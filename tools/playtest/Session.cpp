/*
 * Runs the real game one frame at a time on the headless platform and tells when it is the
 * player's turn. The constructor hooks scene loading and analytics before Start opens the game, so
 * each loaded scene refreshes the board, manager and meta sequence that the later queries read.
 * RunSeconds and Settle both advance through RunFrame, which also takes the timings and writes the
 * preference trace. Settle asks IsWaitingForPlayer after each frame, and that in turn relies on
 * CurrentScreen and on the mode's player.
 */
#include "playtest/Session.h"

#include <nlohmann/json.hpp>

#include "Engine/Core/Numbers.h"
#include "Engine/Core/Time.h"
#include "Nimbrel/DialogView.h"
#include "PuzzleCore/Game/GameManager.h"
#include "PuzzleCore/Game/MetaSequence.h"
#include "PuzzleCore/Grid/SquareGrid.h"
#include "playtest/Controls.h"
#include "playtest/StateReport.h"

namespace Nalvo::Playtest {

using Engine::HeadlessPlatform;

Session::Session(const SessionOptions& options)
    : m_platform({options.DataFolder, options.Seed, options.Size}),
      m_game(options.ContentFolder, options.Mode),
      m_mode(options.Mode),
      m_player(ModePlayer::For(options.Mode)) {
    if (options.StartsServices) App::Game::EnableServices();
    Engine::World::Current().OnSceneLoaded += {this, &Session::FindSceneParts};
    Signals::Connect<AnalyticsEvent>({this, [this](const AnalyticsEvent& event) { m_events.push_back(event); }});
}

Engine::SceneObject& Session::MainSceneTemplate() const {
    return Engine::Content::Current().Load<Engine::Template>("scenes/" + m_mode)->Root();
}

void Session::Start() {
    // A mistake in it is then the answer to the command, rather than an entry in the log.
    MainSceneTemplate();
    m_game.Start();
    // Set last, so that a start that throws leaves HasStarted false.
    m_hasStarted = true;
}

void Session::TracePreferences(const std::filesystem::path& file) {
    m_trace = std::ofstream(file, std::ios::app);
    if (!m_trace) throw std::invalid_argument(Format("cannot write to {0}", file.string()));
    WriteTraceLine();
}

// The clock covers the game's frame and the draw list, but not the trace line written after them.
// The trace compares the store once a frame: several changes within one frame give one line, and a
// value changed and restored within it gives none.
void Session::RunFrame() {
    const auto start = std::chrono::steady_clock::now();
    m_game.GetRuntime().RunFrame();
    if (m_frameTimes) {
        Engine::RenderSystem::Current().BuildFrame();
        m_frameTimes->push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    if (m_trace.is_open() && m_platform.GetPreferences().Entries() != m_tracedPreferences) WriteTraceLine();
}

void Session::RunSeconds(double seconds) {
    // Halves go to the even count: time worth 2.5 frames runs 2, and 3.5 runs 4. Zero or negative
    // seconds run nothing.
    for (int left = Engine::RoundHalfToEven(seconds * HeadlessPlatform::FramesPerSecond); left > 0; --left) RunFrame();
}

void Session::Settle() {
    // The game pauses for a moment between some of its steps, such as before a tutorial's next prompt.
    constexpr int QuietFramesNeeded = 12;
    constexpr double PatienceSeconds = 120.0;

    const double gameDeadline = Time::Now() + PatienceSeconds;
    const double realDeadline = Time::RealNow() + PatienceSeconds * 10.0;  // Game time may have been stopped.
    // The quiet frames must be consecutive: a busy frame after 11 quiet ones starts the count
    // again at 0. Even a game that already waits therefore runs 12 more frames. The deadlines, 120
    // s of game time and 1200 s of real time, are checked between frames, so they cannot cut a
    // single long frame short.
    for (int quietFrames = 0; quietFrames < QuietFramesNeeded;) {
        if (Time::Now() > gameDeadline || Time::RealNow() > realDeadline) {
            throw std::runtime_error(Format("the game did not wait for the player within {0} s", PatienceSeconds));
        }
        RunFrame();
        quietFrames = IsWaitingForPlayer() ? quietFrames + 1 : 0;
    }
}

Screen Session::CurrentScreen() const {
    if (!m_manager) return Screen::Loading;
    return m_manager->IsShowingMeta() ? Screen::Meta : Screen::Level;
}

void Session::WriteTraceLine() {
    // RunFrame compares against this copy, so it has to match the line written below.
    m_tracedPreferences = m_platform.GetPreferences().Entries();
    // A game killed in mid-run must leave every line that it traced in the file.
    m_trace << ReportPreferences(m_platform.GetPreferences()).dump() << '\n' << std::flush;
}

void Session::FindSceneParts() {
    m_board = Engine::FindComponent<Grid::SquareGrid>(Engine::Inactive::Include);
    m_manager = Engine::FindComponent<PuzzleCore::Game::GameManager>();
    m_metaSequence = Engine::FindComponent<PuzzleCore::Game::MetaSequence>(Engine::Inactive::Include);
}

// The topmost layer decides alone: a dialog hides the popup, and a popup hides the screen. While
// one is up without a reachable button, the answer is false, however quiet the board beneath it
// is.
bool Session::IsWaitingForPlayer() const {
    if (const auto dialog = Nimbrel::DialogView::Current()) return Controls::HasReachableButton(dialog->Owner());
    if (const auto popup = Controls::TopPopup().Instance) return Controls::HasReachableButton(popup->Owner());

    switch (CurrentScreen()) {
        case Screen::Loading: return false;
        case Screen::Meta: return !m_metaSequence->IsMetaSequenceRunning();
        case Screen::Level: break;
    }

    // With no finger down, the board stays in `Drag` only while something waits to be aimed.
    const bool isAiming = m_board->CurrentTickAction() == Grid::GameTickAction::Drag;
    // A board without a level has nothing to finish, so it counts as waiting. The player is asked
    // only once the board is at rest or aiming, and can still hold the answer back.
    return !m_board->HasLevel() || ((m_board->IsAtRest() || isAiming) && !m_player->IsBusy(*m_board));
}

}  // namespace Nalvo::Playtest
