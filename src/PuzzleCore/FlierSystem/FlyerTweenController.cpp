/*
 * Flies an object from a spawner to a target while its scale goes from the start scale to one.
 * SetupFlyer comes first: it puts the object at the start, records the target and may lay a path
 * by way of the camera's position. TweenFlyer then starts the movement and the scaling together,
 * with the same duration and easing. Positions are copied during setup, so a target that moves
 * later is not followed.
 */
#include "PuzzleCore/FlierSystem/FlyerTweenController.h"

#include "Engine/Animation/Tween.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/TrailRenderer.h"
#include "Engine/Scene/Fields.h"
#include "Engine/Scene/SceneObject.h"

namespace Nalvo::PuzzleCore::FlierSystem {

using Engine::SceneObject;
using Engine::Tweens;

namespace {

// Depth is dropped, so that the camera's z cannot pull the path out of the plane at z 0.
glm::vec3 FlatPositionOf(const SceneObject& object) {
    return {glm::vec2(object.Position()), 0.0f};
}

}  // namespace

void FlyerTweenController::Describe(Engine::Fields& fields) {
    fields("flyerTrajectoryType", m_flyerTrajectoryType);
    fields("speedEasing", m_speedEasing);
    fields("duration", m_duration);
    fields("startScale", m_startScale);
    fields("scaleAlongDuration", m_scaleAlongDuration);
}

void FlyerTweenController::SetupFlyer(const Ref<SceneObject>& spawner, const Ref<SceneObject>& target) {
    // Off before the jump to the start, which could otherwise draw a streak across the screen.
    ToggleTrail(false);
    SetStartPosition(spawner);
    SetTargetPosition(target);
    Owner().SetLocalScale(m_startScale);

    const Ref<Engine::Camera> camera = Engine::Camera::Main();
    // The path copies both end points, so it is laid after they are set. Without a main camera,
    // none is laid here.
    if (m_flyerTrajectoryType == FlyerTrajectoryType::BezierByScreenCenter && camera) {
        const glm::vec3 centre = FlatPositionOf(camera->Owner());
        m_path = {m_startPos, centre, centre, m_targetPos};
    }
}

void FlyerTweenController::SetupFlyer(const Ref<SceneObject>& spawner, const Ref<SceneObject>& target, float duration) {
    SetupFlyer(spawner, target);
    SetDuration(duration);
}

void FlyerTweenController::ToggleTrail(bool isEnabled) {
    if (const auto trail = Owner().GetComponentInChildren<Engine::TrailRenderer>()) trail->SetEnabled(isEnabled);
}

void FlyerTweenController::SetStartPosition(const Ref<SceneObject>& spawner) {
    // Without a spawner, the object and the stored start stay as they were.
    if (!spawner) return;
    m_startPos = FlatPositionOf(*spawner);
    Owner().SetPosition(m_startPos);
}

void FlyerTweenController::SetTargetPosition(const Ref<SceneObject>& target) {
    if (target) m_targetPos = FlatPositionOf(*target);
}

void FlyerTweenController::TweenFlyer(Handler<> onComplete) {
    ToggleTrail(true);
    const Engine::Tween flight =
        m_path ? Tweens::MoveAlong(&Owner(), *m_path, m_duration) : Tweens::Move(&Owner(), m_targetPos, m_duration);
    // Only the movement reports completion; the scaling carries no handler, so the caller hears
    // once.
    flight.SetEase(m_speedEasing).OnComplete(std::move(onComplete));
    Tweens::Scale(&Owner(), glm::vec3(1.0f), m_duration).SetEase(m_speedEasing);
}

}  // namespace Nalvo::PuzzleCore::FlierSystem
