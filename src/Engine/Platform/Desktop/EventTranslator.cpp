/*
 * Turns an SDL event into the engine's own kind, or into none where nothing matches. Mouse and
 * touch both end as a PointerInput whose position has passed through ToPixels as a share of the
 * window, so the two agree whatever units SDL reports. The only state kept between calls is which
 * fingers are down, so touch events must come in the order they happened.
 */
#include "Engine/Platform/Desktop/EventTranslator.h"

#include <algorithm>

#include "Engine/Platform/Desktop/Window.h"

namespace Nalvo::Engine {

namespace {

// A code that is not listed gives no event. Two codes may share one key, as Return and the
// keypad's Enter do.
constexpr std::pair<SDL_Keycode, Key> Keys[] = {
    {SDLK_ESCAPE, Key::Escape}, {SDLK_AC_BACK, Key::Escape},
    {SDLK_RETURN, Key::Enter},  {SDLK_KP_ENTER, Key::Enter},
    {SDLK_TAB, Key::Tab},       {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_DELETE, Key::Delete}, {SDLK_LEFT, Key::Left},
    {SDLK_RIGHT, Key::Right},   {SDLK_UP, Key::Up},
    {SDLK_DOWN, Key::Down},     {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},       {SDLK_BACKQUOTE, Key::Backquote},
    {SDLK_F1, Key::F1},         {SDLK_F2, Key::F2},
    {SDLK_r, Key::R},
};

std::optional<PlatformEvent> FromKey(const SDL_KeyboardEvent& event) {
    for (const auto& [code, key] : Keys) {
        if (code == event.keysym.sym) return KeyInput{key, event.state == SDL_PRESSED, event.repeat != 0};
    }
    return std::nullopt;
}

std::optional<PlatformEvent> FromWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: return FocusChanged{true};
        case SDL_WINDOWEVENT_FOCUS_LOST: return FocusChanged{false};
        case SDL_WINDOWEVENT_CLOSE: return CloseRequested{};
        default: return std::nullopt;
    }
}

}  // namespace

std::optional<PlatformEvent> EventTranslator::Translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
            return FromMouse(event.button.state == SDL_PRESSED ? PointerPhase::Down : PointerPhase::Up, event.button.x,
                             event.button.y);
        case SDL_MOUSEMOTION: return FromMouse(PointerPhase::Move, event.motion.x, event.motion.y);
        case SDL_MOUSEWHEEL: return WheelInput{{event.wheel.preciseX, event.wheel.preciseY}};
        case SDL_FINGERDOWN: return FromFinger(PointerPhase::Down, event.tfinger);
        case SDL_FINGERMOTION: return FromFinger(PointerPhase::Move, event.tfinger);
        case SDL_FINGERUP: return FromFinger(PointerPhase::Up, event.tfinger);
        case SDL_KEYDOWN:
        case SDL_KEYUP: return FromKey(event.key);
        case SDL_TEXTINPUT: return TextInput{event.text.text};
        case SDL_WINDOWEVENT: return FromWindow(event.window);
        case SDL_APP_LOWMEMORY: return LowMemory{};
        case SDL_QUIT: return QuitRequested{};
        default: return std::nullopt;
    }
}

PointerInput EventTranslator::FromMouse(PointerPhase phase, int x, int y) const {
    // Half a point is added to aim at the middle of the point. In a window 100 points and 200
    // pixels wide, x = 0 is a share of 0.005, which is 1 pixel from the left.
    return {phase, ToPixels((glm::vec2(x, y) + 0.5f) / m_window.SizeInPoints()), MousePointerId};
}

std::optional<PlatformEvent> EventTranslator::FromFinger(PointerPhase phase, const SDL_TouchFingerEvent& finger) {
    // A touch pad reports its fingers too, but they are not on the screen.
    if (SDL_GetTouchDeviceType(finger.touchId) != SDL_TOUCH_DEVICE_DIRECT) return std::nullopt;

    // A slot's index is the pointer id, so slots are emptied but never erased, which would
    // renumber the fingers still down. With A at 0 and B at 1, lifting A empties slot 0; B stays 1
    // and the next finger gets 0.
    auto slot = std::find(m_fingers.begin(), m_fingers.end(), finger.fingerId);
    if (slot == m_fingers.end()) {
        // A move or release without a known press has no pointer id to carry, so it is dropped.
        if (phase != PointerPhase::Down) return std::nullopt;
        slot = std::find(m_fingers.begin(), m_fingers.end(), std::nullopt);
        if (slot == m_fingers.end()) slot = m_fingers.emplace(slot);
    }
    *slot = phase == PointerPhase::Up ? std::nullopt : std::optional(finger.fingerId);
    return PointerInput{phase, ToPixels({finger.x, finger.y}), static_cast<int>(slot - m_fingers.begin())};
}

glm::vec2 EventTranslator::ToPixels(glm::vec2 share) const {
    // The y axis turns over here: at 540 x 960, the share (0.5, 0.25) becomes (270, 720).
    return glm::vec2(share.x, 1.0f - share.y) * glm::vec2(m_window.Size());
}

}  // namespace Nalvo::Engine
