#pragma once

#include <glm/glm.hpp>

#include "Engine/Scene/Component.h"

namespace Nalvo::Puzzle::Utils::UI {

/// Pulses a rectangle's scale, to draw the eye to a control.
class AnimateUI final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;

private:
    void Awake() override;
    void Update() override;

    float m_animateScale = 0.2f;  ///< growth at the top of a pulse
    float m_speed = 1.0f;         ///< radians a second
    glm::vec3 m_originalScale{1.0f};
};

}  // namespace Nalvo::Puzzle::Utils::UI
