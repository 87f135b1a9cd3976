/*
 * Runs the parts around the levels: screen and memory events, the loading scene, the ticker and
 * the infographic cards. The tests queue platform events or set player data, run frames, and then
 * read signals, log entries, the clock or the scene name. The card tests go through one helper
 * that turns a whole showing into a short string, so that order and duration are compared
 * together.
 */
#include "Engine/Core/Time.h"
#include "Engine/UI/EventSystem.h"
#include "Puzzle/Utils/AppSignals.h"
#include "PuzzleCore/Game/InfographicsHandler.h"
#include "PuzzleCore/Game/PlayerData/PlayerData.h"
#include "PuzzleCore/Game/Shell/TickerBehaviour.h"
#include "Support/EngineTest.h"

namespace Nalvo::PuzzleCore::Game {
namespace {

using Engine::EventSystem;
using testing::ElementsAre;
using AppShell = Testing::EngineTest;

constexpr auto Settings = R"({"components": {"Canvas": {"scaling": "Pixels"},
    "GameSettings": {"eventSystemTemplate": "templates/app/event-system"}}})";

TEST_F(AppShell, EachFrameThatResizesTheScreenSendsOneSignalAndSetsTheDragThreshold) {
    int signals = 0;
    Signals::Connect<Puzzle::Utils::ScreenDimensionsChangedSignal>({this, [&signals](const auto&) { ++signals; }});
    Spawn(Settings);
    m_runtime->OpenScene(1);
    // The settings are spawned a second time after a scene change, which must add neither a second
    // event system nor a second signal for each resize.
    Spawn(Settings);
    RunFrames(2);
    EXPECT_EQ(Engine::FindComponents<EventSystem>().size(), 1u);

    // The expected thresholds are a hundredth of the width, rounded with halves going to the even
    // number: 10.8 gives 11, 12.5 gives 12 and 13.5 gives 14.
    for (const auto& [width, threshold] : {std::pair(1080, 11), {1250, 12}, {1350, 14}}) {
        // Two resizes before the next frame must count as one change, hence three signals for six
        // calls.
        m_platform->Resize({700, 700});
        m_platform->Resize({width, width * 2});
        RunFrames(2);
        EXPECT_EQ(EventSystem::Current()->DragThreshold(), threshold);
    }
    EXPECT_EQ(signals, 3);
}

TEST_F(AppShell, MemoryNewsIsLogged) {
    Spawn(Settings);
    m_platform->QueueEvent(Engine::LowMemory{});
    m_platform->QueueEvent(Engine::MemoryUsageChanged{Engine::MemoryUsage::High});
    RunFrames();
    EXPECT_THAT(m_log.Messages(Engine::LogLevel::Warning), ElementsAre("Low memory warning"));
    EXPECT_THAT(m_log.Messages(Engine::LogLevel::Information), ElementsAre("MemoryUsageChanged High"));
}

TEST_F(AppShell, TheLoadingSceneStaysLongerForANewPlayerUnlessTapped) {
    const struct {
        int LevelIndex;
        bool Taps;
        double Seconds;
    } cases[] = {{0, false, 3.0}, {4, false, 1.0}, {0, true, 0.0}};

    for (const auto& [levelIndex, taps, seconds] : cases) {
        // The restart also sets the clock back, so the time read at the end of a case is how long
        // its loading scene stayed.
        Restart();
        PlayerData::SetInt(PlayerDataKeys::CurrentLevelIndex, levelIndex);
        Spawn(Settings);
        Spawn(R"({"include": "scenes/loading"})");
        if (taps) Tap({0, 0});
        EXPECT_TRUE(RunUntil([] { return Engine::World::Current().SceneName() == "Main"; }));
        EXPECT_NEAR(Time::Now(), seconds, 0.1);
    }
}

TEST_F(AppShell, AFailingTickDoesNotStopTheNext) {
    int ticks = 0;
    Spawn(R"({"components": {"TickerBehaviour": {}}})")->GetComponent<TickerBehaviour>()->OnTick = {
        {this, [] { throw std::runtime_error("tock"); }}, {}, {this, [&ticks] { ++ticks; }}};
    RunFrames(2);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(TakeErrors().size(), 2u);
}

class InfographicsTest : public Testing::EngineTest {
protected:
    /// The card that a request shows, with the real seconds for which it stays; empty for none.
    std::string Show(bool isLevelStart, const Ref<Engine::Template>& card = nullptr) {
        const double start = Time::RealNow();
        const Task<> showing = m_host->GetComponent<InfographicsHandler>()->ShowInfoGraphAsync(card, isLevelStart);
        // A request that shows nothing completes at once, before there is a child whose name could
        // be read.
        if (showing.IsCompleted()) return "";
        const std::string name = m_host->Child(0)->Name();
        RunUntil([&showing] { return showing.IsCompleted(); });
        EXPECT_EQ(m_host->ChildCount(), 0);
        return Format("{0} {1:0.0}", name, Time::RealNow() - start);
    }

    Ref<Engine::SceneObject> m_host = Spawn(R"({"components": {"InfographicsHandler": {
        "showAtLevelStart": true, "infographics": [{"name": "A", "components": {"Infographic": {}}},
                                                   {"name": "B", "components": {"Infographic": {"showTime": 1}}}]}}})");
};

TEST_F(InfographicsTest, TheRotationRunsOnceAndThenStaysOnItsFirstCard) {
    // An index below zero must act as the start of the rotation. The two cards then bring it to 2,
    // where it stays while the first card is shown again and again.
    PlayerData::SetInt(PlayerDataKeys::InfographicIndex, -4);
    EXPECT_EQ(Show(false), "");
    for (const char* expected : {"A 2.0", "B 1.0", "A 2.0", "A 2.0"}) EXPECT_EQ(Show(true), expected);
    EXPECT_EQ(PlayerData::GetInt(PlayerDataKeys::InfographicIndex), 2);
}

TEST_F(InfographicsTest, ALevelsOwnCardNeedsNoRotationAndRunsOnGameTime) {
    m_host = Spawn(R"({"components": {"InfographicsHandler": {"showAtLevelStart": true}}})");
    AddContent("test/own", R"({"include": "templates/infographics/card"})");
    Time::SetScale(2.0f);
    EXPECT_EQ(Show(true), "");
    // At double speed, 1.5 real seconds are 3 seconds of game time.
    EXPECT_EQ(Show(false, Engine::Content::Current().Load<Engine::Template>("test/own")), "own 1.5");
}

}  // namespace
}  // namespace Nalvo::PuzzleCore::Game
