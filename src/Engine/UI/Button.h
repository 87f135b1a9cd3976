#pragma once

#include <vector>

#include "Engine/Animation/Tween.h"
#include "Engine/Core/Event.h"
#include "Engine/Input/IPointerHandler.h"
#include "Engine/Scene/Call.h"
#include "Engine/UI/HitArea.h"

namespace Nalvo::Engine {

/// A hit area that presses down under the pointer and, when released there, makes its authored calls.
class Button final : public HitArea, public IPointerHandler {
public:
    /// Raised after the authored calls.
    Event<> OnClick;

    void Describe(Fields& fields) override;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

private:
    void OnDisable() override;

    void SetFaceScale(float scale);

    std::vector<Call> m_onClick;
    Ref<SceneObject> m_face;  ///< what shrinks under the pointer; the button's own object unless given
    float m_pressedScale = 0.93f;
    Tween m_springBack;
};

}  // namespace Nalvo::Engine
