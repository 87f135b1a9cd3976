#pragma once

#include "Engine/Scene/Component.h"

namespace Nalvo::Engine {
class Template;
}

namespace Nalvo::PuzzleCore::FlierSystem {

class FlyerTweenController;

/// Leaves one-shot effects where a flier is. The flier's clips call it through their events.
class FlyerView final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;

    /// Finds the controller on or below its object.
    void Init();
    const Ref<FlyerTweenController>& Controller() const { return m_flyerTweenController; }

    /// The effect stays behind, and is destroyed after two seconds. No template shows nothing.
    void SpawnVFX(const Ref<Engine::Template>& effect) const;
    void ExecuteSpawnVFX() const { SpawnVFX(m_spawnVFX); }
    void ExecuteDestroyVFX() const { SpawnVFX(m_destroyVFX); }

private:
    Ref<FlyerTweenController> m_flyerTweenController;
    Ref<Engine::Template> m_spawnVFX;
    Ref<Engine::Template> m_destroyVFX;
};

}  // namespace Nalvo::PuzzleCore::FlierSystem
