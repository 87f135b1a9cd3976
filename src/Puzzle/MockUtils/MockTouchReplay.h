#pragma once

#include <glm/glm.hpp>

#include "Engine/Tasks/Task.h"

namespace Nalvo::Puzzle::MockUtils {

/// Turns each two positions that it is given into a touch that begins at the first and ends at the second.
class MockTouchReplay final : public Engine::Object {
public:
    void SetTouchPosition(glm::vec2 position);
    Task<> PlayTouchPoints();

private:
    bool m_setStartPosition = true;
    glm::vec2 m_startPosition{0.0f};
    glm::vec2 m_endPosition{0.0f};
};

}  // namespace Nalvo::Puzzle::MockUtils
