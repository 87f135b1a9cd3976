/*
 * Turns touches made by code into pointer events queued on the platform, keeping for each touch
 * that is down its pointer id and last position.
 */
#include "Engine/Input/VirtualTouchscreen.h"

#include "Engine/Platform/Platform.h"

namespace Nalvo::Engine {

namespace {

/// Real fingers count upward from 0, so virtual ones count downward from the mouse.
int s_lastPointerId = MousePointerId;

PointerPhase ToPointerPhase(TouchPhase phase) {
    if (phase == TouchPhase::Began) return PointerPhase::Down;
    return phase == TouchPhase::Ended ? PointerPhase::Up : PointerPhase::Move;
}

}  // namespace

VirtualTouchscreen::~VirtualTouchscreen() {
    while (!m_touches.empty()) {
        // The entry is copied, since QueueTouch erases it from the map; that erasure is also what
        // ends the loop.
        const auto [touchId, touch] = *m_touches.begin();
        QueueTouch(TouchPhase::Ended, touch.Position, touchId);
    }
}

void VirtualTouchscreen::QueueTouch(TouchPhase phase, glm::vec2 screenPosition, int touchId) {
    const auto [touch, isNew] = m_touches.try_emplace(touchId);
    // A touch id that is not down gets a new pointer id, one below the last given to any screen.
    if (isNew) touch->second.PointerId = --s_lastPointerId;
    touch->second.Position = screenPosition;

    Platform::Current().QueueEvent(PointerInput{ToPointerPhase(phase), screenPosition, touch->second.PointerId});
    if (phase == TouchPhase::Ended) m_touches.erase(touch);
}

}  // namespace Nalvo::Engine
