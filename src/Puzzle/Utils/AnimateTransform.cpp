/*
 * Each trip interpolates the position from one target to the other, waits near the end and starts
 * over. Start hides the object if asked, and the first Update past the initial delay shows it. The
 * delay counts from Start and holds back only the first trip; later ones are spaced by the replay
 * wait.
 */
#include "Puzzle/Utils/AnimateTransform.h"

#include "Engine/Core/Numbers.h"
#include "Engine/Core/Time.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/Scene/Fields.h"

namespace Nalvo::Puzzle::Utils {

namespace {
constexpr float ArrivalDistance = 0.1f;
}

void AnimateTransform::Describe(Engine::Fields& fields) {
    fields("fromTarget", m_fromTarget);
    fields("toTarget", m_toTarget);
    fields("initialDelay", m_initialDelay);
    fields("speed", m_speed);
    fields("waitToReplay", m_waitToReplay);
    fields("hideBeforeMoving", m_hideBeforeMoving);
    fields.Operation("Show", &AnimateTransform::Show);
    fields.Operation("ReplayAnimation", &AnimateTransform::ReplayAnimation);
}

void AnimateTransform::Show(bool show) {
    m_isShowing = show;
    for (const auto& renderer : Owner().GetComponentsInChildren<Engine::Renderer>()) renderer->SetEnabled(show);
}

void AnimateTransform::Start() {
    m_tf = &Owner();
    if (m_hideBeforeMoving) Show(false);
    m_animationStartedTime = Time::Now();
    ReturnToStart();
}

void AnimateTransform::Update() {
    if (Time::Now() < m_animationStartedTime + m_initialDelay) return;
    // With a target missing, the object neither moves nor gets shown by this method.
    if (m_waitingToReplay || !m_fromTarget || !m_toTarget) return;
    if (!m_isShowing) Show(true);

    m_currentLerp += Time::Delta() * m_speed;
    // Both positions are read anew each frame, so moving targets are followed. At speed 0.5 over a
    // distance of 4, the object comes within 0.1 after about 1.95 seconds.
    m_tf->SetPosition(glm::mix(m_fromTarget->Position(), m_toTarget->Position(), Engine::Clamp01(m_currentLerp)));
    if (glm::distance(m_tf->Position(), m_toTarget->Position()) >= ArrivalDistance) return;

    // Stops Update from scheduling another replay in every frame of the wait.
    m_waitingToReplay = true;
    // The name must match the operation that Describe registers.
    InvokeAfter("ReplayAnimation", m_waitToReplay);
}

void AnimateTransform::ReplayAnimation() {
    m_currentLerp = 0.0f;
    m_waitingToReplay = false;
    ReturnToStart();
}

void AnimateTransform::ReturnToStart() {
    if (m_fromTarget) m_tf->SetPosition(m_fromTarget->Position());
}

}  // namespace Nalvo::Puzzle::Utils
