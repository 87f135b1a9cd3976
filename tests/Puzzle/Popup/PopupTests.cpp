/*
 * Checks the stack of popups: which one the back key, a tap or a signal reaches, and when the
 * shade shows. The fixture spawns a back button listener and a handler on a canvas, and Open()
 * creates popups through that handler and notes their inputs in m_inputs. Popups that an opener or
 * ShowPopupAsync() creates are not noted, which matters when reading the expected lists.
 */
#include "Puzzle/Popup/PopupHandler.h"
#include "Puzzle/Popup/PopupOpener.h"
#include "Support/EngineTest.h"

namespace Nalvo::Puzzle::Popup {
namespace {

using enum PopupType;
using testing::ElementsAre;

// Put beside a PopupOpener on the same object, it makes that opener refuse.
struct ClosedGate final : Engine::Component, IPopupOpenerGate {
    bool CanOpen() const override { return false; }
};

class PopupTest : public Testing::EngineTest {
protected:
    PopupTest() : EngineTest([](Engine::TypeRegistry& types) { types.Add<ClosedGate>(); }) {
        AddCameraAndEventSystem();
        Spawn(R"({"components": {"BackButtonBehaviour": {}}})");
        // The rows cover a full frame with a close button, a bare popup, one that ignores the back
        // key, and one without a template. LevelQuit has no row at all.
        AddContent("test/popups", R"({"popupAssets": [
            {"popupType": "Settings", "popupTemplate": "templates/popups/frame"},
            {"popupType": "Quit", "popupTemplate": {"components": {"Popup": {}}}},
            {"popupType": "OutOfMoves",
             "popupTemplate": {"components": {"Popup": {"canBeClosedWithBackButton": false}}}},
            {"popupType": "OutOfLives"}]})");
        Spawn(R"({"children": [{"name": "Shade", "include": "templates/ui/shade"}], "components": {"Canvas": {},
            "PopupHandler": {"popupContainer": "test/popups", "container": ".", "shade": "Shade"}}})");
    }

    static PopupHandler& Handler() { return *PopupHandler::Instance(); }
    static bool IsShaded() { return FindObject("Shade")->IsActive(); }

    /// Opens a popup whose inputs are noted.
    Ref<Popup> Open(PopupType type) {
        Ref<Popup> popup = Handler().Create(type);
        const auto note = [this, type](const std::string& input) {
            m_inputs.push_back(Format("{0} {1}", type, input));
        };
        popup->OnPlayerInput += {this, note};
        return popup;
    }

    void PressBack() { PressKey(Engine::Key::Escape); }

    std::vector<std::string> m_inputs;
};

TEST_F(PopupTest, TheBackKeyClosesTheTopPopupOrElseOpensOne) {
    Spawn(R"({"components": {"PopupOpener": {"popupType": "Quit", "openWithBackButton": true}}})");
    Open(Quit);
    Open(Settings);

    // The stack starts as Quit, Settings. The presses close Settings, close Quit, open a new Quit
    // through the opener, and close that one; the last close is not noted.
    for (const PopupType top : {Quit, Empty, Quit, Empty}) {
        PressBack();
        EXPECT_EQ(Handler().Peek().Type, top);
        EXPECT_EQ(IsShaded(), top != Empty);
    }
    EXPECT_THAT(m_inputs, ElementsAre("Settings close", "Quit close"));
}

TEST_F(PopupTest, TheBackKeyCanBeRefused) {
    // Each of the three openers is held back by something else: a closed gate, no
    // openWithBackButton, and an inactive object.
    Spawn(R"({"components": {"PopupOpener": {"popupType": "Quit", "openWithBackButton": true}, "ClosedGate": {}}})");
    Spawn(R"({"components": {"PopupOpener": {"popupType": "Quit"}}})");
    Spawn(R"({"components": {"PopupOpener": {"popupType": "Quit", "openWithBackButton": true}}})")->SetActive(false);
    PressBack();
    EXPECT_EQ(Handler().Peek().Type, Empty);

    Open(Quit);
    // The top popup swallows the key, so Quit beneath it must not close in its place.
    Open(OutOfMoves);
    PressBack();
    EXPECT_THAT(m_inputs, ElementsAre());
}

TEST_F(PopupTest, APopupTakesOnlyItsOwnEntryOffTheStack) {
    const Ref<Popup> lower = Open(Settings);
    const Ref<Popup> upper = Open(Quit);
    lower->Close();
    // A second close must neither take the entry of the upper popup nor fail.
    lower->Close();
    RunFrames();

    EXPECT_FALSE(lower);
    EXPECT_FALSE(Handler().IsPopupOpen(Settings));
    EXPECT_EQ(Handler().Peek().Instance, upper);
    EXPECT_TRUE(IsShaded());

    // A popup destroyed without Close() has to leave the stack too, or the shade would stay for
    // good.
    Engine::Destroy(&upper->Owner());
    RunFrames();
    EXPECT_FALSE(IsShaded());
}

TEST_F(PopupTest, ClosingAllGoesFromTheTopAndCatchesLatecomers) {
    Open(Settings);
    // The note was subscribed first, so "OutOfMoves close" is recorded before Quit opens. Quit
    // then lies above Settings and is closed before it.
    Open(OutOfMoves)->OnPlayerInput += {this, [this](const std::string&) { Open(Quit); }};
    Signals::Send(ClosePopupsSignal{});

    EXPECT_THAT(m_inputs, ElementsAre("OutOfMoves close", "Quit close", "Settings close"));
    EXPECT_FALSE(IsShaded());
}

TEST_F(PopupTest, OnlyTheTopPopupCanBeTouched) {
    Open(Settings);
    const Ref<Popup> upper = Open(Quit);
    RunSeconds(0.5);
    // Only the Settings frame has a close button, as the Quit template is a bare popup.
    const glm::vec2 lowerCloseButton = FindObject("close")->Position();

    // If this tap got through, "Settings close" would be noted first.
    Tap(lowerCloseButton);
    upper->Close();
    Tap(lowerCloseButton);
    EXPECT_THAT(m_inputs, ElementsAre("Quit close", "Settings close"));
}

TEST_F(PopupTest, AWaitEndsInTheFrameAfterClose) {
    // With nothing to show, the task is complete at once, so a caller that awaits it is not stuck.
    EXPECT_TRUE(PopupHandler::ShowPopupAsync(OutOfLives).IsCompleted()) << "no template";
    EXPECT_TRUE(PopupHandler::ShowPopupAsync(LevelQuit).IsCompleted()) << "no row";

    const Task<> wait = PopupHandler::ShowPopupAsync(Quit);
    // An input alone must not end the wait: had it done so, the task would be complete before
    // Close() is checked below.
    Handler().Peek().Instance->PassPlayerInput("other");
    RunFrames();
    Handler().Peek().Instance->Close();
    EXPECT_FALSE(wait.IsCompleted());
    RunFrames();
    EXPECT_TRUE(wait.IsCompleted());
}

}  // namespace
}  // namespace Nalvo::Puzzle::Popup
