/*
 * Plays a tap or a drag as a run of single touch events, sent one after another through
 * QueueTouch. QueueTouch waits before it sends, so a gesture keeps its pace by awaiting each
 * event, and a paused or unfocused app holds the next one back. The device is made in Awake, so a
 * gesture needs an instance that has woken.
 */
#include "Puzzle/MockUtils/MockTouch.h"

#include "Engine/Core/Numbers.h"
#include "Engine/Core/Time.h"
#include "Engine/Scene/World.h"

namespace Nalvo::Puzzle::MockUtils {

using Engine::TouchPhase;

Task<> MockTouch::TapAsync(glm::vec2 screenPosition, float tapDuration, int touchId) {
    co_await QueueTouch(TouchPhase::Began, screenPosition, touchId, 1);
    // A duration of zero skips the loop, and the touch ends with the event after Began.
    for (const double endTime = Time::Now() + tapDuration; Time::Now() < endTime;) {
        co_await QueueTouch(TouchPhase::Stationary, screenPosition, touchId, 1);
    }
    co_await QueueTouch(TouchPhase::Ended, screenPosition, touchId, 1);
}

Task<> MockTouch::DragAndDropAsync(glm::vec2 fromScreenPosition, glm::vec2 toScreenPosition, float dragDuration,
                                   int touchId) {
    co_await QueueTouch(TouchPhase::Began, fromScreenPosition, touchId, 1);
    co_await QueueTouch(TouchPhase::Stationary, fromScreenPosition, touchId, 1);
    for (const double endTime = Time::Now() + dragDuration; Time::Now() < endTime;) {
        // Runs from 0 to 1: in a drag of 2 seconds with 0.5 left it is 1 - 0.25 = 0.75. A duration
        // of zero never gets as far as this division.
        const float progress = Engine::Clamp01(1.0f - static_cast<float>(endTime - Time::Now()) / dragDuration);
        const glm::vec2 position = glm::mix(fromScreenPosition, toScreenPosition, progress);
        co_await QueueTouch(TouchPhase::Moved, position, touchId, 1);
    }
    // The last Moved position was worked out before its frame's wait and can fall short, so the
    // finger is put on the target before it lifts.
    co_await QueueTouch(TouchPhase::Stationary, toScreenPosition, touchId, 1);
    co_await QueueTouch(TouchPhase::Ended, toScreenPosition, touchId, 1);
}

Task<> MockTouch::QueueTouch(TouchPhase phase, glm::vec2 position, int touchId, int waitFrames) {
    // With waitFrames at 0 the event goes out in the same frame, unless the app is paused or
    // unfocused.
    co_await WaitForFrameOrPause(waitFrames);
    m_touchscreenDevice.value().QueueTouch(phase, position, touchId);
}

Task<> MockTouch::WaitForFrameOrPause(int waitFrames) {
    for (int i = 0; i < waitFrames; ++i) co_await NextFrame();
    while (m_isAppPaused || !m_hasAppFocus) {
        // A wait of no frames would never let the focus come back.
        for (int i = 0; i < std::max(waitFrames, 1); ++i) co_await NextFrame();
    }
}

void MockTouch::Awake() {
    // A later instance destroys its owner and makes no device, so the first one stays in charge.
    if (s_instance) return Engine::Destroy(&Owner());
    s_instance = this;
    m_touchscreenDevice.emplace("Mock Touchscreen");
}

}  // namespace Nalvo::Puzzle::MockUtils
