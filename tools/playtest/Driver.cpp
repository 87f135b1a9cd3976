/*
 * Turns each line of text into an action on the game and answers with the game's state or an
 * error. A line is split into words, matched against a table of usages, checked against whether
 * the game has started, and carried out through the session or the finger. Commands that set up a
 * launch are remembered once they succeed, and a relaunch replays them on a new session before
 * starting it. Session and finger are replaced together, so nothing may hold on to either across a
 * relaunch.
 */
#include "playtest/Driver.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "App/Options.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/Preferences.h"
#include "Engine/Scene/Fields.h"
#include "Nimbrel/DialogView.h"
#include "PuzzleCore/Game/InfographicsHandler.h"
#include "PuzzleCore/Grid/Levels/SquareBlockLevelGroup.h"
#include "PuzzleCore/Grid/SquareGrid.h"
#include "PuzzleCore/Tutorials/TutorialHandler.h"
#include "playtest/Arguments.h"
#include "playtest/AutoPlay.h"
#include "playtest/Controls.h"
#include "playtest/StateReport.h"

namespace Nalvo::Playtest {

namespace {

// Reads two words in a row: in "drag 1 2 3 4", index 1 gives the cell (1, 2) and index 3 gives (3,
// 4).
Grid::GridCoordinate CellAt(const Arguments& arguments, std::size_t index) {
    return {arguments.Get<int>(index), arguments.Get<int>(index + 1)};
}

// Zero is allowed; only negative times are refused here.
double SecondsOf(const Arguments& arguments) {
    const auto seconds = arguments.Get<double>(1);
    if (seconds < 0.0) throw std::invalid_argument(Format("{0} s is no length of time", seconds));
    return seconds;
}

/// Empties an authored list of a component in a scene that has not been opened yet.
template <class Component>
void ClearList(const Engine::SceneObject& scene, const char* fieldName) {
    const Ref<Component> component = scene.GetComponentInChildren<Component>(Engine::Inactive::Include);
    const Json change = {{fieldName, Json::array()}};
    // A scene without the component is left as it is.
    if (component) Engine::Fields::Of(*component).Read({change, "playtest"});
}

}  // namespace

Driver::Driver(SessionOptions options) : m_options(std::move(options)), m_monkeyChance(m_options.Seed) {
    if (m_options.DataFolder.empty()) {
        m_temporaryFolder = std::make_unique<Engine::TemporaryFolder>();
        // Stored in the options, so that each relaunch opens the same folder.
        m_options.DataFolder = m_temporaryFolder->Path();
    }
    m_session.emplace(m_options);
    m_finger.emplace(*m_session);
}

Session& Driver::GetSession() {
    if (!m_session) throw std::logic_error("the game is not running, for its relaunch failed: " + m_launchFailure);
    return *m_session;
}

Json Driver::Run(const std::string& line) {
    try {
        // Cleared first, so that the result of an earlier `auto` or `deal` is not reported again.
        m_result = {};
        Execute(Arguments(line));
        // `Execute` returns normally only while a session exists, so it can be used here
        // unchecked, even after a relaunch.
        Json state = ReportState(*m_session);
        // Each session counts its own errors from its launch on, so those of earlier launches are
        // added.
        state["errors"] = m_earlierErrors + m_session->ErrorCount();
        if (!m_result.Result.empty()) {
            state["result"] = m_result.Result;
            state["undone"] = m_result.UndonePercent;
        }
        return state;
    } catch (const std::exception& error) {
        return {{"error", error.what()}};
    }
}

// Built anew for each line, because the actions hold references to the present session and finger,
// which a relaunch destroys. An action that may relaunch therefore goes through a member function.
// The trailing `true` marks commands to be replayed.
std::vector<Driver::Command> Driver::Commands() {
    using enum When;
    using Words = const Arguments&;
    Session& session = *m_session;
    Finger& finger = *m_finger;
    Engine::HeadlessPlatform& device = session.Platform();
    return {
        {"pref KEY INT", Always, [&](Words words) { device.GetPreferences().SetInt(words[1], words.Get<int>(2)); }},
        {"level FILE", BeforeStart, [&](Words words) { UseSingleLevel(words[1]); }, true},
        {"rule toggle|int|float NAME VALUE", BeforeStart, [&](Words words) { SetRule(words); }, true},
        {"trace FILE", Always, [&](Words words) { session.TracePreferences(words[1]); }, true},
        {"start", BeforeStart, [&](Words) { Start(); }},
        {"relaunch", AfterStart, [&](Words) { Relaunch(); }},
        {"wait SECONDS", AfterStart, [&](Words words) { session.RunSeconds(SecondsOf(words)); }},
        {"settle", AfterStart, [&](Words) { session.Settle(); }},
        {"tap X Y", AfterStart, [&](Words words) { finger.Make(TapCell{CellAt(words, 1)}); }},
        {"drag X1 Y1 X2 Y2", AfterStart, [&](Words words) { Drag(words, true); }},
        {"hold X1 Y1 X2 Y2", AfterStart, [&](Words words) { Drag(words, false); }},
        {"release", AfterStart, [&](Words) { finger.Release(); }},
        {"press NAME", AfterStart, [&](Words words) { finger.PressButton(words[1]); }},
        {"back", AfterStart, [&](Words) { finger.PressKey(Engine::Key::Escape); }},
        {"clock SECONDS", Always, [&](Words words) { device.MoveWallClock(words.Get<std::int64_t>(1)); }},
        {"resize WxH", Always, [&](Words words) { device.Resize(App::ParseScreenSize(words[1])); }},
        {"auto", AfterStart, [&](Words) { m_result = PlayLevel(session, finger); }},
        {"deal", AfterStart, [&](Words) { m_result = PlayLevel(session, finger, true); }},
        {"step", AfterStart, [&](Words) { FollowStep(); }},
        {"monkey SECONDS", AfterStart, [&](Words words) { PlayLikeAMonkey(SecondsOf(words)); }},
        {"shot FILE", AfterStart, [](Words words) { Engine::RenderSystem::Current().Screenshot().SavePng(words[1]); }},
        {"state", Always, [](Words) {}},
    };
}

void Driver::Execute(const Arguments& arguments) {
    if (arguments.Count() == 0) throw std::invalid_argument("the line is empty");
    // Without a game only a bare "relaunch" gets through. For anything else `GetSession` throws
    // the reason why the launch failed.
    if (!m_session) {
        if (arguments[0] == "relaunch" && arguments.Count() == 1) return Relaunch();
        GetSession();
    }
    for (const Command& command : Commands()) {
        // The usage is split like the command itself: its first word is the name and its count of
        // words is the count required. "tap X Y" has three, so "tap 1" is answered with the usage.
        const Arguments usage{std::string(command.Usage)};
        if (usage[0] != arguments[0]) continue;

        if (usage.Count() != arguments.Count()) throw std::invalid_argument(Format("usage: {0}", command.Usage));
        // Once the game has started, `BeforeStart` is the forbidden kind, and until then
        // `AfterStart` is. `Always` equals neither and passes.
        if (command.Allowed == (m_session->HasStarted() ? When::BeforeStart : When::AfterStart)) {
            throw std::logic_error(m_session->HasStarted() ? "the game has already started"
                                                           : "the game has not started");
        }
        command.Action(arguments);
        // Recorded only after the action has succeeded, so a setup command that failed is not
        // replayed.
        if (command.IsSetup) m_setup.push_back(arguments.Line());
        return;
    }
    throw std::invalid_argument(Format("unknown command \"{0}\"", arguments[0]));
}

// Reads the file before it touches the scene, so an unreadable file changes nothing. The tutorials
// and infographics written for the usual levels are emptied as well, so that they do not interrupt
// this one.
void Driver::UseSingleLevel(const std::string& file) {
    std::ifstream stream(file);
    if (!stream) throw std::invalid_argument(Format("cannot read {0}", file));
    const std::string text(std::istreambuf_iterator<char>(stream), {});

    const Engine::SceneObject& scene = m_session->MainSceneTemplate();
    scene.GetComponentInChildren<Grid::SquareGrid>(Engine::Inactive::Include)
        ->LevelGroup()
        ->ReplaceWithSingleLevel(text);
    ClearList<PuzzleCore::Tutorials::TutorialHandler>(scene, "tutorialSteps");
    ClearList<PuzzleCore::Tutorials::TutorialHandler>(scene, "dynamicTutorials");
    ClearList<PuzzleCore::Game::InfographicsHandler>(scene, "infographics");
}

void Driver::SetRule(const Arguments& arguments) {
    const std::string& kind = arguments[1];
    const std::string& name = arguments[2];
    // Called for its effect alone: the rules changed below are those already loaded, so the main
    // scene has to be loaded first.
    m_session->MainSceneTemplate();
    for (const auto& rules : Engine::Content::Current().Loaded<PuzzleCore::Rules::GameRules>()) {
        if (kind == "toggle") {
            // Any whole number but 0 turns the rule on.
            rules->PutToggleRule(name, arguments.Get<int>(3) != 0);
        } else if (kind == "int") {
            rules->PutIntRule(name, arguments.Get<int>(3));
        } else if (kind == "float") {
            rules->PutFloatRule(name, arguments.Get<float>(3));
        } else {
            throw std::invalid_argument(Format("\"{0}\" is no kind of rule", kind));
        }
    }
}

// Settles once so that a dialog shown at the start is up before it is looked for, and again after
// accepting it.
void Driver::Start() {
    m_session->Start();
    m_session->Settle();
    if (Nimbrel::DialogView::Current() && Controls::FindButton("Accept")) {
        m_finger->PressButton("Accept");
        m_session->Settle();
    }
}

void Driver::Drag(const Arguments& arguments, bool drops) {
    m_finger->Make(DragCell{CellAt(arguments, 1), CellAt(arguments, 3), drops});
}

void Driver::Relaunch() {
    if (m_session) {
        // The game ends as on a phone's or a window's request: the frame in hand is finished, the next is not begun.
        m_session->Platform().QueueEvent(Engine::QuitRequested{});
        m_session->RunFrame();
        // The count and the clock are read while the session still exists, for both are lost with
        // it.
        m_earlierErrors += m_session->ErrorCount();
        m_quitAt = m_session->Platform().UnixSeconds();
        // The finger goes first, since it works on the session that the next line destroys.
        m_finger.reset();
        m_session.reset();
    }

    // A new launch draws other numbers than the last, and its wall clock goes on from where the last one stopped.
    SessionOptions options = m_options;
    // The seed is changed in a copy, so the steps do not pile up: from a seed of 7, the first
    // relaunch gets 8 and the second 9.
    options.Seed += ++m_relaunches;
    // The list is emptied because `Execute` records each command again as it replays it; otherwise
    // every relaunch would double the list.
    const std::vector<std::string> setup = std::exchange(m_setup, {});
    try {
        m_session.emplace(options);
        // Moves the new clock by the difference: if the last game ended at 5000 and the new one
        // begins at 4000, it goes forward by 1000. After a failed launch the old quitting time
        // still stands, so a retry continues from it.
        m_session->Platform().MoveWallClock(m_quitAt - m_session->Platform().UnixSeconds());
        m_finger.emplace(*m_session);
        for (const std::string& line : setup) Execute(Arguments(line));
        Start();
        m_launchFailure.clear();
    } catch (const std::exception& error) {
        // What comes next is answered with the reason, and a later relaunch may try again.
        m_launchFailure = error.what();
        // The replay may have stopped halfway with only part of the list recorded, so the whole
        // list is put back.
        m_setup = setup;
        m_finger.reset();
        m_session.reset();
        throw;
    }
}

void Driver::FollowStep() {
    if (!FollowTutorialStep(*m_session, *m_finger)) throw std::logic_error("no tutorial asks for a move");
    m_session->Settle();
}

void Driver::PlayLikeAMonkey(double seconds) {
    // Quitting takes far longer than a gesture, so a monkey quits at only some of the chances that it has.
    constexpr int QuitOdds = 8;
    for (double left = seconds; left > 0.0;) {
        const double before = Time::RealNow();
        // Session and finger are fetched anew each turn, because a relaunch below replaces them.
        // The generator belongs to the driver and carries on across launches.
        MonkeyAround(*m_session, *m_finger, m_monkeyChance);
        // Only the gestures use up the time. It is taken off before any relaunch, so relaunching
        // costs nothing and no measurement spans two launches.
        left -= Time::RealNow() - before;
        if (IsInMidCascade(*m_session) && m_monkeyChance.Range(0, QuitOdds) == 0) Relaunch();
    }
}

}  // namespace Nalvo::Playtest
