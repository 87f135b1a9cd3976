#pragma once

#include <vector>

#include "Engine/Scene/Component.h"
#include "Puzzle/Utils/AppSignals.h"

namespace Nalvo::PuzzleCore::Game {

/// Switches the listed components off and on again when the screen changes size.
class ScreenDimensionsChangedBehaviour final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;

private:
    void Awake() override;

    void OnScreenDimensionsChanged(const Puzzle::Utils::ScreenDimensionsChangedSignal& data);

    std::vector<Ref<Engine::Component>> m_updateBehaviour;
};

}  // namespace Nalvo::PuzzleCore::Game
