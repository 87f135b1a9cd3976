#pragma once

#include <array>
#include <vector>

#include "Engine/Animation/Tween.h"
#include "Engine/Scene/Component.h"

namespace Nalvo::Engine {
class SpriteRenderer;
class TrailRenderer;
}  // namespace Nalvo::Engine

namespace Nalvo::Puzzle::Utils {

/// A burst of sprites that scatter, and then shrink as they fly to a target. Each range is [least, most].
class ParticlesFlier final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;
    void Validate() const override;

    /// Flies to a position in the world. `onComplete` runs when the last particle has landed, also when the flight is
    /// cut short by disabling the flier; with no particles it never does.
    void StartParticles(glm::vec3 targetPosition, Handler<> onComplete = {});

private:
    void OnDisable() override;

    void Launch(std::size_t index, glm::vec3 targetPosition);
    void Land(std::size_t index);

    std::vector<Ref<Engine::SpriteRenderer>> m_particles;
    std::vector<Ref<Engine::TrailRenderer>> m_trails;  ///< one for each particle
    Engine::Curve m_pathCurve;
    glm::vec2 m_amountRange{0.0f};
    glm::vec2 m_scaleRange{1.0f};
    glm::vec2 m_spreadDurationRange{0.0f};
    glm::vec2 m_attractorReachDurationRange{0.0f};
    std::array<glm::vec2, 2> m_spreadRange{};  ///< of the x offset, then of the y offset
    float m_zOffset = 0.0f;

    std::vector<Engine::Tween> m_activeTweens;
    Handler<> m_onComplete;
    std::size_t m_completed = 0;
    std::size_t m_amount = 0;
};

}  // namespace Nalvo::Puzzle::Utils
