#pragma once

#include "Engine/Scene/Component.h"

namespace Nalvo::Puzzle::Utils {

/// Turns the back key into a BackButtonPressedSignal. A run needs exactly one.
class BackButtonBehaviour final : public Engine::Component {
private:
    void Update() override;
};

}  // namespace Nalvo::Puzzle::Utils
