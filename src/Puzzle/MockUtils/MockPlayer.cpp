/*
 * Drives the game's interface by itself: at intervals it picks an on-screen button, taps it
 * through MockTouch and shows a shrinking marker at that spot. EndOfFrame is the heartbeat; it
 * ages the markers, decides whether a new cycle is due, and starts the taps without waiting for
 * them. The count of running taps links the two sides: it holds back the next cycle and makes the
 * taps of one cycle follow each other.
 */
#include "Puzzle/MockUtils/MockPlayer.h"

#include <algorithm>

#include "Engine/Core/Log.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/ScopeExit.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Scene/RectTransform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Documents/UIDocument.h"
#include "Engine/UI/Image.h"
#include "Nimbrel/DialogView.h"
#include "Puzzle/MockUtils/MockTouch.h"

namespace Nalvo::Puzzle::MockUtils {

using Engine::Button;

Ref<Engine::UIDocument> MockPlayer::FindDebugPanel() {
    for (const Ref<Engine::UIDocument>& document : Engine::FindComponents<Engine::UIDocument>()) {
        if (document->Owner().Name().starts_with("DebugPanel")) return document;
    }
    return nullptr;
}

Ref<Engine::UIElement> MockPlayer::GetDebugRoot(Engine::UIDocument& debugPanel) {
    return &debugPanel.Root().Get("Root");
}

void MockPlayer::Describe(Engine::Fields& fields) {
    fields("enableRandomButtonPressing", m_enableRandomButtonPressing);
    fields.Required("tapIcon", m_tapIcon);
    fields("inputDelay", m_inputDelay);
    fields("tapMarkers", m_tapMarkers);
    // Despite its name, the operation sets the flag to the value it is given and does not flip it.
    fields.Operation("ToggleMocking", &MockPlayer::ToggleMocking);
}

void MockPlayer::Validate() const {
    const auto isImage = [](const Ref<Engine::SceneObject>& marker) {
        return marker && marker->Rect() && marker->GetComponent<Engine::Image>();
    };
    // AwakeAsInstance and ShrinkMarkers use the image and the rect without checks of their own, so
    // a marker that lacks one has to be refused here.
    if (!std::ranges::all_of(m_tapMarkers, isImage)) {
        throw std::invalid_argument("each tap marker needs a \"rect\" and an Image");
    }
}

void MockPlayer::AwakeAsInstance() {
    for (const Ref<Engine::SceneObject>& marker : m_tapMarkers)
        marker->GetComponent<Engine::Image>()->SetSprite(m_tapIcon);
}

bool MockPlayer::IsInsideScreen(glm::vec2 screenPosition) {
    const glm::vec2 size = Engine::Platform::Current().Display().Size();
    // A point exactly on the edge counts as outside.
    return screenPosition.x > 0.0f && screenPosition.x < size.x && screenPosition.y > 0.0f && screenPosition.y < size.y;
}

std::vector<Ref<Button>> MockPlayer::FindValidButtons(const Engine::Camera& camera) {
    // A dialog of the services covers the game, and its other buttons quit, open links or speak for the player.
    const Ref<Nimbrel::DialogView> dialog = Nimbrel::DialogView::Current();
    auto buttons = dialog ? dialog->Owner().GetComponentsInChildren<Button>() : Engine::FindComponents<Button>();
    // The test is on the button's own position, so one that is partly visible but positioned off
    // the screen is dropped. While a dialog is open, its "Close" buttons are the sole candidates.
    std::erase_if(buttons, [&](const Ref<Button>& button) {
        return (dialog && button->Owner().Name() != "Close") ||
               !IsInsideScreen(camera.WorldToScreenPoint(button->Owner().Position()));
    });
    // A fixed order makes the index drawn in TapRandomButton mean the same button however the
    // search happened to list them.
    std::ranges::sort(buttons, {}, [](const Ref<Button>& button) { return button->InstanceId(); });
    return buttons;
}

void MockPlayer::EndOfFrame() {
    // Comes before the early returns, so markers still fade out after the bot has been switched
    // off or while the debug panel is open.
    ShrinkMarkers();
    if (m_tappingCount > 0 || !m_enableRandomButtonPressing || Time::Now() < m_nextInputTime) return;
    if (!m_debugRoot) {
        if (const Ref<Engine::UIDocument> debugPanel = FindDebugPanel()) m_debugRoot = GetDebugRoot(*debugPanel);
    }
    if (m_debugRoot && m_debugRoot->IsVisible()) return;

    // Set before the camera and the buttons are looked for: when either is missing, the bot waits
    // a full delay instead of searching again on the next frame.
    m_nextInputTime = Time::Now() + m_inputDelay;
    const Ref<Engine::Camera> camera = Engine::Camera::Main();
    if (!camera) return;

    const std::vector<Ref<Button>> buttons = FindValidButtons(*camera);
    if (buttons.empty()) return;
    for (int tapIndex = 0; tapIndex < TapCount; ++tapIndex) TapRandomButton(buttons, *camera, tapIndex);
}

void MockPlayer::ShrinkMarkers() {
    constexpr float ShrinkRate = 2.0f;
    for (int i = 0; i < TapCount; ++i) {
        Engine::SceneObject& marker = *m_tapMarkers[i];
        // Below one pixel a marker is hidden, and its size is left alone until the next tap.
        marker.SetActive(m_touchIconSize[i] >= 1.0f);
        if (!marker.IsActiveSelf()) continue;
        // Shrinks by a share of the present size: a frame of 0.1 seconds takes 64 pixels to 51.2.
        // The clamp keeps the size from going negative in a frame longer than half a second.
        m_touchIconSize[i] *= 1.0f - Engine::Clamp01(ShrinkRate * Time::Delta());
        marker.SetAnchoredPosition(m_lastInputPosition[i]);
        marker.Rect()->SetSizeDelta(glm::vec2(m_touchIconSize[i]));
    }
}

void MockPlayer::TapRandomButton(std::span<const Ref<Button>> buttons, const Engine::Camera& camera, int tapIndex) {
    constexpr float MarkerPixels = 64.0f;
    // Both taps of a cycle are started in the same frame and from the same list, so the same seed
    // makes them choose the same button.
    Random::Seed(Time::FrameCount());
    const Engine::SceneObject& button = buttons[Random::Range(0, static_cast<int>(buttons.size()))]->Owner();
    const glm::vec2 position = camera.WorldToScreenPoint(button.Position());
    m_lastInputPosition[tapIndex] = position;
    // Used for the log line alone; the tap needs just the two screen coordinates.
    const float depth = button.Position().z - camera.Owner().Position().z;
    Log::Info("#{0} Tapping {1} at {2}", tapIndex, button.Name(),
              Format("({0:0.00}, {1:0.00}, {2:0.00})", position.x, position.y, depth));

    // Not awaited, because EndOfFrame must return. The marker therefore appears at once, even when
    // the tap itself still has to wait its turn.
    TapOnTouchscreen(position).Forget();
    m_touchIconSize[tapIndex] = MarkerPixels;
}

Task<> MockPlayer::TapOnTouchscreen(glm::vec2 screenPosition) {
    constexpr float TapSeconds = 0.1f;
    while (m_tappingCount > 0) co_await NextFrame();
    // Checked after the wait, during which the touch device may have gone. Nothing has been
    // counted yet, so leaving here needs no clean-up.
    if (!MockTouch::Instance()) co_return;

    // The tap ends early when its scene goes, and the bot must run on after that.
    ++m_tappingCount;
    // Runs however the coroutine ends, cancellation included. A count left above zero would stop
    // EndOfFrame from starting another cycle and keep waiting taps waiting.
    const Engine::ScopeExit giveBack([this] { --m_tappingCount; });
    co_await MockTouch::Instance()->TapAsync(screenPosition, TapSeconds, 1);
}

}  // namespace Nalvo::Puzzle::MockUtils
