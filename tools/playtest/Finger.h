#pragma once

#include <span>

#include "Engine/Platform/PlatformEvent.h"
#include "playtest/Session.h"

namespace Nalvo::Playtest {

/// Makes gestures out of the platform's pointer events, and runs the frames that deliver them.
class Finger {
public:
    /// It touches as the first finger on a screen does, so that the game allows for its offsets.
    static constexpr int FingerId = 0;

    explicit Finger(Session& session) : m_session(session) {}

    void Make(const Move& move);

    /// Presses a point of the world and drags until the game, with its finger offsets, aims at another. The finger
    /// stays down.
    void Hold(glm::vec3 from, glm::vec3 aim);
    void Release();

    void Tap(glm::vec3 point);
    void PressButton(std::string_view name);
    /// Presses and releases a key. A phone's back key is Escape.
    void PressKey(Engine::Key key);

    /// Presses the first pixel, moves through the others, and releases.
    void Trace(std::span<const glm::vec2> pixels);

private:
    void Send(Engine::PointerPhase phase, glm::vec2 pixel);

    /// How far from the finger the game aims, with what is being dragged now.
    glm::vec3 AimOffset() const;

    Session& m_session;
    glm::vec2 m_pixel{0.0f};
};

}  // namespace Nalvo::Playtest
