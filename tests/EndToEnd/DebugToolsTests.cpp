/*
 * Works the debug panel, the placement tool and the console as a finger and a keyboard would, and
 * checks the effect on the board, the rules and the stored preferences. Open starts a small empty
 * level whose bricks are all of type 1. Taps and swipes are touches queued on a virtual
 * touchscreen, with a frame run for each, so their effects are there when the helper returns.
 * Commands given through Play act on the game itself, while controls are found by name in their
 * documents. The panel has to be open before its controls are tapped.
 */
#include "Engine/Core/Time.h"
#include "Engine/Input/VirtualTouchscreen.h"
#include "Engine/UI/Documents/UIControls.h"
#include "Engine/UI/Documents/UIDocument.h"
#include "PuzzleCore/DebugMenu/DebugPanel.h"
#include "PuzzleCore/DebugMenu/SafeAreaScaler.h"
#include "PuzzleCore/Grid/SquareGrid.h"
#include "Support/PlaytestTest.h"

namespace Nalvo::Testing {
namespace {

using Engine::UIElement;
using PuzzleCore::DebugMenu::DebugPanel;

/// The tools on a 540 x 960 screen, worked by a simulated finger.
class DebugTools : public PlaytestTest {
protected:
    // Both grids have 4 x 4 = 16 empty cells, so four bricks fill a row. A goal of 99 stays out of
    // reach, and a goal of 4 is won by one row.
    void Open(int bricksToCollect = 99) {
        Launch("shape-hand");
        Json level = {{"Grid", {{"MovesAmount", 9}, {"GridWidth", 4}, {"GridHeight", 4}}}};
        level["Grid"]["GridBlocks"] = level["Grid"]["OverlayGridBlocks"] = std::vector<int>(16, 0);
        level["SpawnParameters"].push_back({{"SpawnType", 1}, {"SpawnWeight", 1}});
        level["Goals"].push_back({{"GoalType", 1}, {"CollectAmount", bricksToCollect}});
        UseLevel(level);
        Play({"start"});
    }

    Playtest::Session& Run() { return m_driver->GetSession(); }
    static Ref<DebugPanel> Panel() { return Engine::FindComponent<DebugPanel>(); }

    // A document on an object of that name must exist, since the result of the search is used as
    // it is.
    static UIElement& Document(std::string_view objectName) {
        const auto documents = Engine::FindComponents<Engine::UIDocument>();
        const auto isNamed = [&](const auto& document) { return document->Owner().Name() == objectName; };
        return (*std::ranges::find_if(documents, isNamed))->Root();
    }

    static UIElement& Control(std::string_view name) { return Document("DebugPanel").Get(name); }
    // Found by its place, so it has to stay the first child of the container.
    static UIElement& LevelSlider() { return *Control("ButtonContainer").Children().front(); }

    /// The drag begins at `from`: the finger lands a little before it. Without a distance it is a tap.
    void Slide(glm::vec2 from, glm::vec2 to) {
        using enum Engine::TouchPhase;
        // The finger lands 20 pixels back along each axis that moves. From (300, 955) to (100,
        // 955) the sign is (-1, 0), so it lands at (320, 955), moves to 300 and then on to 100.
        const glm::vec2 landing = from == to ? from : from - glm::sign(to - from) * 20.0f;
        Engine::VirtualTouchscreen screen("Test");
        for (const auto& [phase, pixel] : {std::pair{Began, landing}, {Moved, from}, {Moved, to}, {Ended, to}}) {
            screen.QueueTouch(phase, pixel, 1);
            Run().RunFrame();
        }
        // A further frame runs after the finger is lifted, before the caller looks at the result.
        Run().RunFrame();
    }

    // The y axis points up, so 955 is 5 pixels below the top of the 960 pixel screen. A negative
    // distance goes left.
    void Swipe(float distance = -200.0f) { Slide({300.0f, 955.0f}, {300.0f + distance, 955.0f}); }

    /// Taps near its right end, where a field has its box, after scrolling it up into view.
    void Tap(const UIElement& element) {
        // Each drag moves the finger up by 400 pixels. The limit of 20 ends the loop for an
        // element that never comes into view.
        for (int i = 0; i < 20 && element.ScreenBounds().Min.y < 0.0f; ++i) Slide({100.0f, 100.0f}, {100.0f, 500.0f});
        const glm::vec2 pixel{element.ScreenBounds().Max.x - 15.0f, element.ScreenBounds().Center().y};
        Slide(pixel, pixel);
    }

    void Send(const Engine::PlatformEvent& event) {
        Run().Platform().QueueEvent(event);
        Run().RunFrame();
    }

    void Enter(const UIElement& field, const std::string& text) {
        Tap(field);
        Send(Engine::TextInput{text});
        Send(Engine::KeyInput{Engine::Key::Enter});
    }

    // A key that was never stored reads as 0, so an expected 0 would not prove that it was
    // written.
    int Stored(const char* key) { return Play({"state"})["prefs"].value(key, 0); }

    // Needs the panel open, as the tool's button is on it. One tap for each of the four columns
    // fills row 0.
    Json PaintBottomRow() {
        Tap(Control("OpenPlacementToolButton"));
        return Play({"tap 0 0", "tap 1 0", "tap 2 0", "tap 3 0", "wait 2"});
    }

    Json CloseTool() {
        Tap(Document("PlacementTool").Get("Close"));
        return Play({"wait 1", "settle"});
    }
};

TEST_F(DebugTools, OnlyALongLeftwardSwipeOnTheStripOpensThePanel) {
    Open();
    // The first swipe is long enough but goes right. The second goes left but is one pixel short
    // of the 55 that open the panel below.
    for (const float distance : {200.0f, -54.0f}) {
        Swipe(distance);
        EXPECT_FALSE(Panel()->IsOpen()) << distance;
    }
    // This swipe is 300 pixels long and goes left, but at a height of 930 it misses the strip.
    Slide({400.0f, 930.0f}, {100.0f, 930.0f});
    EXPECT_FALSE(Panel()->IsOpen());

    Swipe(-55.0f);
    EXPECT_TRUE(Panel()->IsOpen());
    EXPECT_THAT(Document("DebugPanel").Get<Engine::UILabel>("FPSCounter").GetText(),
                testing::MatchesRegex(R"(FPS: [0-9]+\.[0-9]{2} \(16\.67ms\))"));
    Tap(Control("CloseButton"));
    EXPECT_FALSE(Panel()->IsOpen());
}

TEST_F(DebugTools, ThePanelShieldsTheGameAndKeepsToTheSafeArea) {
    Open();
    Swipe();
    Tap(Control("OpenPlacementToolButton"));
    EXPECT_EQ(Play({"tap 0 0"})["base"][0][0], 1);
    Swipe();
    // The same kind of tap painted a brick a moment ago; with the panel open again it must not
    // reach the grid.
    EXPECT_EQ(Play({"tap 0 1"})["base"][1][0], 0);

    Run().Platform().Resize({540, 960}, Engine::Bounds{{10.0f, 20.0f}, {510.0f, 920.0f}});
    Panel()->Owner().GetComponent<PuzzleCore::DebugMenu::SafeAreaScaler>()->UpdateSafeArea();
    const auto document = Panel()->Owner().GetComponent<Engine::UIDocument>();
    // The left and right insets are the plain gaps, 10 and 540 - 510 = 30. The gaps of 20 below
    // and 40 above are expected as 30 and 60, half as large again.
    EXPECT_EQ(document->GetInsets(), (Engine::UIDocument::Insets{.Left = 10, .Bottom = 30, .Right = 30, .Top = 60}));
    Run().RunFrame();
    EXPECT_LE(Control("CloseButton").ScreenBounds().Max.y, 920.0f);
}

TEST_F(DebugTools, TheLevelSliderAtItsLargestLoadsALevelAndSurvivesAWin) {
    Open(4);
    Swipe();
    Enter(LevelSlider(), "5");
    EXPECT_EQ(Stored("CurrentLevelIndex"), 5);

    const float y = LevelSlider().ScreenBounds().Center().y;
    // Ends at the last pixel column of the screen, which takes the slider to its maximum.
    Slide({330.0f, y}, {539.0f, y});
    EXPECT_EQ(Stored("CurrentLevelIndex"), std::numeric_limits<int>::max());
    Tap(Control("Reload Grid"));
    Play({"settle"});
    PaintBottomRow();
    CloseTool();
    // The win must not add one to the largest int, which would overflow. The star below proves
    // that the level was indeed won.
    EXPECT_EQ(Stored("CurrentLevelIndex"), std::numeric_limits<int>::max());
    EXPECT_EQ(Stored("MetaStarAmount"), 1);
}

TEST_F(DebugTools, ControlsChangeTheirRules) {
    Open();
    Swipe();
    auto& toggle = Document("DebugPanel").Get<Engine::UIButton>("Allow3X3Matches");
    // Read first, so that the test holds whichever way the rule is shipped.
    const bool wasOn = Run().Board()->IsRuleOn("Allow3X3Matches");

    // Text that is no number, and "nan", which parses as one, must leave the 2.5 standing. The
    // last entry shows that the field still takes a value, and sets the speed back to normal.
    for (const auto& [text, scale] : {std::pair{"2.5", 2.5f}, {"fast", 2.5f}, {"nan", 2.5f}, {"1", 1.0f}}) {
        Enter(Control("TimeScale"), text);
        EXPECT_EQ(Time::Scale(), scale) << text;
    }

    Tap(toggle);
    EXPECT_NE(Run().Board()->IsRuleOn("Allow3X3Matches"), wasOn);
    EXPECT_EQ(toggle.GetText(),
              wasOn ? "Allow3X3Matches <color=red>OFF</color>" : "Allow3X3Matches <color=green>ON</color>");

    Enter(Control("PlusFiveMovesPrice"), "750");
    EXPECT_EQ(Run().Board()->IntRule("PlusFiveMovesPrice"), 750);
}

TEST_F(DebugTools, APaintedRowStandsUntilTheToolClosesAndThenClears) {
    Open();
    Swipe();
    const Json painted = PaintBottomRow();
    EXPECT_FALSE(Panel()->IsOpen());
    EXPECT_EQ(painted["base"][0], Json({1, 1, 1, 1}));
    // The full row has not cleared because the board is still waiting for a drag; closing the tool
    // sets the clearing off.
    EXPECT_EQ(painted["tick"], "Drag");
    EXPECT_EQ(Play({"tap 0 -1"})["base"], painted["base"]) << "a slot of the hand is no cell";

    Tap(Document("PlacementTool").Get("PowerUp_00"));
    const int powerUp = ToNumber(Run().Board()->PowerUpParameters()[0].GetBlockType());
    // Commands name the column first, but the grid in the state is indexed by row, so "tap 2 3" is
    // found at [3][2].
    EXPECT_EQ(Play({"tap 2 3"})["base"][3][2], powerUp);
    EXPECT_EQ(CloseTool()["base"][0], Json({0, 0, 0, 0}));
}

TEST_F(DebugTools, TheReloadKeyCountsARetryAndRebuildsTheLevel) {
    Open();
    Swipe();
    Tap(Control("OpenPlacementToolButton"));
    Play({"tap 0 0"});
    // One brick does not fill the row, so it survives the closing of the tool and its absence
    // after the key shows the rebuild.
    EXPECT_EQ(CloseTool()["base"][0][0], 1);

    Send(Engine::KeyInput{Engine::Key::R});
    EXPECT_EQ(Play({"settle"})["base"][0][0], 0);
    EXPECT_EQ(Stored("CoreRetryCount"), 3) << "one for each of the two builds, and one for the key";
}

TEST_F(DebugTools, TheConsoleOutlivesTheSceneAndWipesAllData) {
    Open();
    // Logged before the scene changes, to be looked for in the console afterwards.
    Log::Info("Remember me");
    Swipe();
    Tap(Control("Load Main Menu"));
    Play({"wait 1", "pref SoftCoinAmount 7"});
    EXPECT_FALSE(Panel()->IsOpen());

    Swipe();
    Tap(Control("OpenConsoleButton"));
    const UIElement& console = Document("DebugConsole");
    EXPECT_TRUE(std::ranges::any_of(console.Get("Log").Children(), [](const auto& line) {
        return dynamic_cast<Engine::UILabel&>(*line).GetText() == "Remember me";
    }));
    EXPECT_EQ(console.Get("Options").Children().size(), 1u);

    Tap(console.Get("DeletePlayerPrefs"));
    EXPECT_TRUE(Run().Platform().IsRestartRequested());
    // Stored between the wipe and the restart; it must not come back with the next launch either.
    Play({"pref StoredWhileWindingDown 1"});
    Launch("shape-hand");
    EXPECT_THAT(Run().Platform().GetPreferences().Entries(), testing::IsEmpty());
}

}  // namespace
}  // namespace Nalvo::Testing
