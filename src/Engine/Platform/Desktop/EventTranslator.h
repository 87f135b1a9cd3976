#pragma once

#include <optional>
#include <vector>

#include "Engine/Platform/PlatformEvent.h"
#include "Engine/Platform/SdlHandles.h"

namespace Nalvo::Engine {

class Window;

/// Puts SDL's events into the engine's terms.
class EventTranslator {
public:
    explicit EventTranslator(const Window& window) : m_window(window) {}

    /// None for an event that the game has no use for.
    std::optional<PlatformEvent> Translate(const SDL_Event& event);

private:
    PointerInput FromMouse(PointerPhase phase, int x, int y) const;
    std::optional<PlatformEvent> FromFinger(PointerPhase phase, const SDL_TouchFingerEvent& finger);

    /// `share` runs from (0, 0) at the window's top left to (1, 1) at its bottom right.
    glm::vec2 ToPixels(glm::vec2 share) const;

    const Window& m_window;
    std::vector<std::optional<SDL_FingerID>> m_fingers;  ///< those that are down, by pointer id
};

}  // namespace Nalvo::Engine
