#pragma once

#include "Engine/Scene/Component.h"

namespace Nalvo::Puzzle::Utils {

/// The haptics switch of the settings screen.
class HapticsSettings final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;

    void ToggleHaptics();

private:
    void OnEnable() override { Refresh(); }

    void Refresh();

    Ref<Engine::SceneObject> m_hapticsDisabledIcon;
};

}  // namespace Nalvo::Puzzle::Utils
