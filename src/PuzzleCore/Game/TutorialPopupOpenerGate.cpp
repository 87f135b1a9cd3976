/*
 * Refuses a popup only while the setting is on, a tutorials component is found and it reports an
 * active tutorial. Without such a component the popup may open.
 */
#include "PuzzleCore/Game/TutorialPopupOpenerGate.h"

#include "Engine/Scene/Fields.h"
#include "Engine/Scene/World.h"
#include "PuzzleCore/Grid/BoardHosts.h"

namespace Nalvo::PuzzleCore::Game {

void TutorialPopupOpenerGate::Describe(Engine::Fields& fields) {
    fields("blockOpeningIfTutorialIsActive", m_blockOpeningIfTutorialIsActive);
}

bool TutorialPopupOpenerGate::CanOpen() const {
    const auto tutorials = Engine::FindComponent<Grid::ITutorials>();
    return !(m_blockOpeningIfTutorialIsActive && tutorials && tutorials->IsTutorialActive());
}

}  // namespace Nalvo::PuzzleCore::Game
