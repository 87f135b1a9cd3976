/*
 * Waits from Awake on for the screen size signal, then restarts the listed components one after
 * another, in the order of the list.
 */
#include "PuzzleCore/Game/Shell/ScreenDimensionsChangedBehaviour.h"

#include "Engine/Scene/Fields.h"

namespace Nalvo::PuzzleCore::Game {

using Puzzle::Utils::ScreenDimensionsChangedSignal;

void ScreenDimensionsChangedBehaviour::Describe(Engine::Fields& fields) {
    fields("updateBehaviour", m_updateBehaviour);
}

void ScreenDimensionsChangedBehaviour::Awake() {
    Signals::Connect<ScreenDimensionsChangedSignal>(
        {this, &ScreenDimensionsChangedBehaviour::OnScreenDimensionsChanged});
}

void ScreenDimensionsChangedBehaviour::OnScreenDimensionsChanged(const ScreenDimensionsChangedSignal&) {
    for (const Ref<Component>& component : m_updateBehaviour) {
        // The component ends up enabled whatever it was before, so a listed one that was off is
        // switched on.
        component->SetEnabled(false);
        component->SetEnabled(true);
    }
}

}  // namespace Nalvo::PuzzleCore::Game
