#pragma once

#include <glm/glm.hpp>

#include "Engine/Scene/Component.h"

namespace Nalvo::Engine {
class RectTransform;
}

namespace Nalvo::PuzzleCore::Utils::UI {

/// Pulses a rectangle's scale, to draw the eye to a control.
class AnimateUI final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;

private:
    void Awake() override;
    void Update() override;

    float m_animateScale = 0.2f;       ///< growth at the top of a pulse
    float m_speed = 1.0f;              ///< radians a second
    Ref<Engine::RectTransform> m_rtf;  ///< none on an object without a rectangle, which pulses all the same
    glm::vec3 m_originalScale{1.0f};
    float m_currentScale = 1.0f;  ///< where the pulse stands, from 0 to 1
};

}  // namespace Nalvo::PuzzleCore::Utils::UI
