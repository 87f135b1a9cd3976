/*
 * Registers the flier's effect calls as named operations, and turns each into an effect instance
 * placed at the owner's position and scheduled for destruction.
 */
#include "PuzzleCore/FlierSystem/FlyerView.h"

#include "Engine/Scene/Fields.h"
#include "Engine/Scene/Template.h"
#include "Engine/Scene/World.h"
#include "PuzzleCore/FlierSystem/FlyerTweenController.h"

namespace Nalvo::PuzzleCore::FlierSystem {

void FlyerView::Describe(Engine::Fields& fields) {
    fields("flyerTweenController", m_flyerTweenController);
    fields("spawnVFX", m_spawnVFX);
    fields("destroyVFX", m_destroyVFX);
    fields.Operation("Init", &FlyerView::Init);
    fields.Operation("ExecuteSpawnVFX", &FlyerView::ExecuteSpawnVFX);
    fields.Operation("ExecuteDestroyVFX", &FlyerView::ExecuteDestroyVFX);
}

void FlyerView::Init() {
    // The search result replaces any controller that came in through the field.
    m_flyerTweenController = Owner().GetComponentInChildren<FlyerTweenController>();
}

void FlyerView::SpawnVFX(const Ref<Engine::Template>& effect) const {
    // One lifetime serves both effects, so a longer one is cut off after 2 seconds.
    constexpr float EffectSeconds = 2.0f;
    if (effect) Engine::DestroyAfter(Engine::InstantiateAt(effect, Owner().Position()), EffectSeconds);
}

}  // namespace Nalvo::PuzzleCore::FlierSystem
