/*
 * Anchors a canvas to the safe area, as fractions of the screen, and narrows it when the enclosing
 * canvas is wider than the limit, both at the start and when the screen's dimensions change.
 */
#include "Puzzle/Utils/UI/CanvasSafeAreaScaler.h"

#include "Engine/Platform/Platform.h"
#include "Engine/Scene/Fields.h"
#include "Engine/Scene/RectTransform.h"
#include "Engine/UI/Canvas.h"

namespace Nalvo::Puzzle::Utils::UI {

void CanvasSafeAreaScaler::Describe(Engine::Fields& fields) {
    fields("maxWidth", m_maxWidth);
}

void CanvasSafeAreaScaler::Start() {
    if (!Owner().GetComponent<Engine::Canvas>()) return;
    m_canvasRectTransform = Owner().Rect();
    // Read before Fit, which overwrites the delta that this must preserve.
    m_authoredWidthDelta = m_canvasRectTransform->SizeDelta().x;
    // The search begins at the parent, since one from the owner could find this very canvas.
    if (const auto enclosing = Owner().Parent()->GetComponentInParent<Engine::Canvas>()) {
        m_parentCanvasRectTransform = enclosing->Owner().Rect();
    }
    Fit();
    Signals::Connect<ScreenDimensionsChangedSignal>({this, &CanvasSafeAreaScaler::OnScreenDimensionsChanged});
}

void CanvasSafeAreaScaler::Fit() {
    const Engine::IDisplay& display = Engine::Platform::Current().Display();
    const glm::vec2 screen(display.Size());
    m_canvasRectTransform->SetAnchors({display.SafeArea().Min / screen, display.SafeArea().Max / screen});

    if (!m_parentCanvasRectTransform) return;
    // A window can become narrow again, and must then get back the width that a wider one took away.
    const float excess = m_parentCanvasRectTransform->SizeDelta().x - m_maxWidth;
    // At a limit of 1080, an enclosing width of 1500 gives a delta of -420, and one of 1000 gives
    // back the authored delta.
    const float widthDelta = excess > 0.0f ? -excess : m_authoredWidthDelta;
    m_canvasRectTransform->SetSizeDelta({widthDelta, m_canvasRectTransform->SizeDelta().y});
}

}  // namespace Nalvo::Puzzle::Utils::UI
