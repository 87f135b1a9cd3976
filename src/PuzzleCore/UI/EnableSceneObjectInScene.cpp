/*
 * Decides at Start whether its object stays active, and does not look again afterwards.
 */
#include "PuzzleCore/UI/EnableSceneObjectInScene.h"

#include "Engine/Scene/Fields.h"
#include "Engine/Scene/World.h"
#include "PuzzleCore/Grid/SquareGrid.h"

namespace Nalvo::PuzzleCore::UI {

void EnableSceneObjectInScene::Describe(Engine::Fields& fields) {
    fields("enableInCore", m_enableInCore);
}

void EnableSceneObjectInScene::Start() {
    const Ref<Grid::SquareGrid> board = Engine::FindComponent<Grid::SquareGrid>();
    // A scene without a board counts as outside a level, as does a board that is not loaded.
    const bool isInLevel = board && board->CurrentTickAction() != Grid::SquareGrid::GameTickAction::NotLoaded;
    Owner().SetActive(m_enableInCore && isInLevel);
}

}  // namespace Nalvo::PuzzleCore::UI
