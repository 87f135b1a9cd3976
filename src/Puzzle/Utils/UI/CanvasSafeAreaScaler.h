#pragma once

#include "Engine/Scene/Component.h"
#include "Puzzle/Utils/AppSignals.h"

namespace Nalvo::Engine {
class RectTransform;
}

namespace Nalvo::Puzzle::Utils::UI {

/// Fits a nested canvas into the screen's safe area, and keeps it to a column on a wide screen.
class CanvasSafeAreaScaler final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;

private:
    void Start() override;

    void OnScreenDimensionsChanged(const ScreenDimensionsChangedSignal&) { Fit(); }
    void Fit();

    float m_maxWidth = 1080.0f;

    Ref<Engine::RectTransform> m_canvasRectTransform;
    Ref<Engine::RectTransform> m_parentCanvasRectTransform;
    float m_authoredWidthDelta = 0.0f;
};

}  // namespace Nalvo::Puzzle::Utils::UI
