#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "App/Game.h"
#include "App/GameMode.h"
#include "Engine/Core/Log.h"
#include "Engine/Platform/Headless/HeadlessPlatform.h"
#include "Engine/Platform/Preferences.h"
#include "Puzzle/NimbrelWrapper/ServiceSignals.h"
#include "playtest/Players/ModePlayer.h"

namespace Nalvo::PuzzleCore::Game {
class GameManager;
class MetaSequence;
}  // namespace Nalvo::PuzzleCore::Game

namespace Nalvo::Playtest {

struct SessionOptions {
    std::string Mode{App::GameModes.front()};
    std::filesystem::path ContentFolder;
    std::filesystem::path DataFolder;  ///< a temporary one when empty
    std::int64_t Seed = 1;
    glm::ivec2 Size{540, 960};
    bool StartsServices = false;
};

enum class Screen { Loading, Meta, Level };

/// The real game on the headless platform, with what an onlooker can tell about it.
class Session final : public Engine::Object {
public:
    using AnalyticsEvent = Puzzle::NimbrelWrapper::NimbrelAnalyticsEventSignal;

    explicit Session(const SessionOptions& options);

    Engine::HeadlessPlatform& Platform() { return m_platform; }
    ModePlayer& Player() const { return *m_player; }
    int ErrorCount() const { return m_log.ErrorCount(); }

    /// The main scene as it is authored. Loading it also loads the rule sets and the levels that it names.
    Engine::SceneObject& MainSceneTemplate() const;

    bool HasStarted() const { return m_hasStarted; }
    void Start();

    /// From now on, appends the whole preferences store to the file as one line of JSON, now and after each frame that
    /// changed it. A line reaches the file before the next frame begins.
    void TracePreferences(const std::filesystem::path& file);

    void RunFrame();
    void RunSeconds(double seconds);

    /// While set, each frame also builds the screen's draw list as a shown frame would, and adds how long the two took,
    /// in seconds.
    void TimeFrames(std::vector<double>* seconds) { m_frameTimes = seconds; }

    /// Runs frames until the game waits for the player; an error when it does not within two minutes.
    void Settle();

    Screen CurrentScreen() const;

    /// Empty until the main scene is open.
    const Ref<Grid::SquareGrid>& Board() const { return m_board; }

    /// Those that were sent since the last call of TakeEvents.
    const std::vector<AnalyticsEvent>& Events() const { return m_events; }
    std::vector<AnalyticsEvent> TakeEvents() { return std::exchange(m_events, {}); }

private:
    void FindSceneParts();
    void WriteTraceLine();
    bool IsWaitingForPlayer() const;

    Engine::LogRecorder m_log{0};
    Engine::HeadlessPlatform m_platform;
    App::Game m_game;
    std::string m_mode;
    std::unique_ptr<ModePlayer> m_player;
    bool m_hasStarted = false;
    std::vector<AnalyticsEvent> m_events;
    std::vector<double>* m_frameTimes = nullptr;

    std::ofstream m_trace;
    Engine::Preferences::Map m_tracedPreferences;

    Ref<Grid::SquareGrid> m_board;
    Ref<PuzzleCore::Game::GameManager> m_manager;
    Ref<PuzzleCore::Game::MetaSequence> m_metaSequence;
};

}  // namespace Nalvo::Playtest
