/*
 * Shrinks the button's face on a press, springs it back on release, and answers a click with the
 * authored calls and then OnClick.
 */
#include "Engine/UI/Button.h"

namespace Nalvo::Engine {

void Button::Describe(Fields& fields) {
    HitArea::Describe(fields);
    fields("onClick", m_onClick);
    fields("face", m_face);
    fields("pressedScale", m_pressedScale);
}

void Button::OnPointerDown(const PointerEvent&) {
    // A spring still running from the last release would go on overwriting the pressed scale.
    m_springBack.Cancel();
    SetFaceScale(m_pressedScale);
}

void Button::OnPointerUp(const PointerEvent&) {
    constexpr float SpringSeconds = 0.2f;
    m_springBack = Tweens::Value(&Owner(), m_pressedScale, 1.0f, SpringSeconds, {this, &Button::SetFaceScale});
    m_springBack.SetEase(Ease::OutBack);
}

void Button::OnPointerClick(const PointerEvent&) {
    // Two fingers can click in one frame, but what the first one dismissed cannot be chosen again.
    if (Owner().IsBeingDestroyed()) return;
    for (const Call& call : m_onClick) call();
    OnClick();
}

void Button::OnDisable() {
    // A button disabled while pressed or halfway through its spring would otherwise keep that
    // scale when it is shown again.
    m_springBack.Cancel();
    SetFaceScale(1.0f);
}

void Button::SetFaceScale(float scale) {
    SceneObject& face = m_face ? *m_face : Owner();
    Pose pose = face.GetPose();
    pose.Scale = glm::vec2(scale);
    face.SetPose(pose);
}

}  // namespace Nalvo::Engine
