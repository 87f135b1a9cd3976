#pragma once

#include <array>
#include <optional>

#include <glm/glm.hpp>

#include "Engine/Animation/Curve.h"
#include "Engine/Animation/Ease.h"
#include "Engine/Scene/Component.h"
#include "PuzzleCore/FlierSystem/IFlyerTween.h"

namespace Nalvo::PuzzleCore::FlierSystem {

/// Flies its object in a straight line, or in a curve that bends toward the middle of the screen.
class FlyerTweenController final : public Engine::Component, public IFlyerTween {
public:
    enum class FlyerTrajectoryType { Linear, BezierByScreenCenter };

    void Describe(Engine::Fields& fields) override;

    void SetupFlyer(const Ref<Engine::SceneObject>& spawner, const Ref<Engine::SceneObject>& target) override;
    void SetupFlyer(const Ref<Engine::SceneObject>& spawner, const Ref<Engine::SceneObject>& target,
                    float duration) override;
    void ToggleTrail(bool isEnabled) override;
    void SetStartPosition(const Ref<Engine::SceneObject>& spawner) override;
    void SetTargetPosition(const Ref<Engine::SceneObject>& target) override;
    void TweenFlyer(Handler<> onComplete) override;

    void SetDuration(float seconds) { m_duration = seconds; }

private:
    FlyerTrajectoryType m_flyerTrajectoryType = FlyerTrajectoryType::Linear;
    Engine::Ease m_speedEasing = Engine::Ease::InOutQuad;
    float m_duration = 2.0f;
    glm::vec3 m_startScale{0.0f};
    Engine::Curve m_scaleAlongDuration;  ///< authored with the template; the growth follows the ease instead

    std::optional<std::array<glm::vec3, 4>> m_path;  ///< none for a straight flight
    glm::vec3 m_startPos{0.0f};
    glm::vec3 m_targetPos{0.0f};
};

NALVO_ENUM_NAMES(FlyerTweenController::FlyerTrajectoryType, Linear, BezierByScreenCenter)

}  // namespace Nalvo::PuzzleCore::FlierSystem
