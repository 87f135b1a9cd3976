#pragma once

#include "Engine/Scene/Component.h"

namespace Nalvo::Engine {
class Canvas;
}

namespace Nalvo::Puzzle::Utils::UI {

/// Puts a canvas over the board and the HUD but under whatever a tutorial lifts, as its dimming layer must be.
class UIBackground final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;

private:
    void Awake() override;

    float m_depth = 0.0f;
    Ref<Engine::Canvas> m_canvas;
};

}  // namespace Nalvo::Puzzle::Utils::UI
