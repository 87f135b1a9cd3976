/*
 * Collects positions in pairs and, once the second is in, plays them through the MockTouch
 * instance, which must exist by then.
 */
#include "Puzzle/MockUtils/MockTouchReplay.h"

#include "Engine/Core/Log.h"
#include "Puzzle/MockUtils/MockTouch.h"

namespace Nalvo::Puzzle::MockUtils {

void MockTouchReplay::SetTouchPosition(glm::vec2 position) {
    // The exchange returns the old flag and stores its opposite, so calls alternate: start, end,
    // start.
    const bool isStart = std::exchange(m_setStartPosition, !m_setStartPosition);
    (isStart ? m_startPosition : m_endPosition) = position;
    Log::Info(isStart ? "SetStartPosition: {0}" : "SetEndPosition: {0}",
              Format("({0:0.00}, {1:0.00})", position.x, position.y));
    if (!isStart) PlayTouchPoints().Forget();
}

Task<> MockTouchReplay::PlayTouchPoints() {
    // With no frames to wait, both events go out in one frame unless the app is paused or
    // unfocused.
    co_await MockTouch::Instance()->QueueTouch(Engine::TouchPhase::Began, m_startPosition, 1, 0);
    co_await MockTouch::Instance()->QueueTouch(Engine::TouchPhase::Ended, m_endPosition, 1, 0);
}

}  // namespace Nalvo::Puzzle::MockUtils
