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
#include "Nimbrel/DialogView.h"
#include "Puzzle/MockUtils/MockTouch.h"

namespace Nalvo::Puzzle::MockUtils {

using Engine::Button;

bool MockPlayer::IsDebugPanelOpen() {
    // The panel belongs to a layer above, so it is known here only by its names.
    for (const Ref<Engine::UIDocument>& document : Engine::FindComponents<Engine::UIDocument>()) {
        if (document->Owner().Name().starts_with("DebugPanel")) return document->Root().Get("Root").IsVisible();
    }
    return false;
}

void MockPlayer::Describe(Engine::Fields& fields) {
    fields("enableRandomButtonPressing", m_enableRandomButtonPressing);
    fields("inputDelay", m_inputDelay);
    fields("tapIcons", m_tapIcons);
    fields.Operation("ToggleMocking", &MockPlayer::ToggleMocking);
}

void MockPlayer::Validate() const {
    const auto hasRect = [](const Ref<Engine::SceneObject>& icon) { return icon && icon->Rect(); };
    if (!std::ranges::all_of(m_tapIcons, hasRect)) throw std::invalid_argument("each tap icon needs a \"rect\"");
}

bool MockPlayer::IsInsideScreen(glm::vec2 screenPosition) {
    const glm::vec2 size = Engine::Platform::Current().Display().Size();
    return screenPosition.x > 0.0f && screenPosition.x < size.x && screenPosition.y > 0.0f && screenPosition.y < size.y;
}

std::vector<Ref<Button>> MockPlayer::FindValidButtons(const Engine::Camera& camera) {
    // A dialog of the services covers the game, and its other buttons quit, open links or speak for the player.
    const Ref<Nimbrel::DialogView> dialog = Nimbrel::DialogView::Current();
    auto buttons = dialog ? dialog->Owner().GetComponentsInChildren<Button>() : Engine::FindComponents<Button>();
    std::erase_if(buttons, [&](const Ref<Button>& button) {
        return (dialog && button->Owner().Name() != "Close") ||
               !IsInsideScreen(camera.WorldToScreenPoint(button->Owner().Position()));
    });
    std::ranges::sort(buttons, {}, [](const Ref<Button>& button) { return button->InstanceId(); });
    return buttons;
}

void MockPlayer::EndOfFrame() {
    ShrinkMarkers();
    if (m_tappingCount > 0 || !m_enableRandomButtonPressing || Time::Now() < m_nextInputTime) return;
    if (IsDebugPanelOpen()) return;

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
        m_tapIcons[i]->SetActive(m_touchIconSize[i] >= 1.0f);
        if (!m_tapIcons[i]->IsActiveSelf()) continue;
        m_touchIconSize[i] *= 1.0f - Engine::Clamp01(ShrinkRate * Time::Delta());
        m_tapIcons[i]->Rect()->SetSizeDelta(glm::vec2(m_touchIconSize[i]));
    }
}

void MockPlayer::TapRandomButton(std::span<const Ref<Button>> buttons, const Engine::Camera& camera, int tapIndex) {
    constexpr float MarkerPixels = 64.0f;
    Random::Seed(Time::FrameCount());
    const Engine::SceneObject& button = buttons[Random::Range(0, static_cast<int>(buttons.size()))]->Owner();
    const glm::vec2 position = camera.WorldToScreenPoint(button.Position());
    const float depth = button.Position().z - camera.Owner().Position().z;
    Log::Info("#{0} Tapping {1} at {2}", tapIndex, button.Name(),
              Format("({0:0.00}, {1:0.00}, {2:0.00})", position.x, position.y, depth));

    TapOnTouchscreen(position).Forget();
    m_tapIcons[tapIndex]->SetAnchoredPosition(position);
    m_touchIconSize[tapIndex] = MarkerPixels;
}

Task<> MockPlayer::TapOnTouchscreen(glm::vec2 screenPosition) {
    constexpr float TapSeconds = 0.1f;
    while (m_tappingCount > 0) co_await NextFrame();
    if (!MockTouch::Instance()) co_return;

    // The tap ends early when its scene goes, and the bot must run on after that.
    ++m_tappingCount;
    const Engine::ScopeExit giveBack([this] { --m_tappingCount; });
    co_await MockTouch::Instance()->TapAsync(screenPosition, TapSeconds, 1);
}

}  // namespace Nalvo::Puzzle::MockUtils
