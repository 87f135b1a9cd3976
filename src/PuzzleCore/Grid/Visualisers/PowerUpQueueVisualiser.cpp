/*
 * Keeps one view on the board for each cell where a queued power-up waits. Each update destroys
 * the old views and rebuilds them from the handler's queue, with templates from the grid's
 * settings and positions from its tiles. Clear finds the views through m_powerUps, so a view left
 * out of that map would stay in the scene.
 */
#include "PuzzleCore/Grid/Visualisers/PowerUpQueueVisualiser.h"

#include "Engine/Scene/World.h"
#include "PuzzleCore/Grid/PowerUps/ExplosiveView.h"
#include "PuzzleCore/Grid/PowerUps/SquareGridPowerUpHandler.h"
#include "PuzzleCore/Grid/SquareGrid.h"

namespace Nalvo::PuzzleCore::Grid {

namespace {

void ChooseStartingPose(const Engine::SceneObject& view, bool isNext) {
    const Ref<ExplosiveView> explosive = view.GetComponent<ExplosiveView>();
    if (!explosive) return;
    if (isNext) {
        explosive->PlayTriggeredAnimationOnStart();
    } else {
        explosive->PlayIdleAnimationOnStart();
    }
}

}  // namespace

void PowerUpQueueVisualiser::UpdateBoard(const SquareGrid& grid) {
    UpdatePowerUpVisualisation(grid, *grid.PowerUpHandler().As<SquareGridPowerUpHandler>());
}

void PowerUpQueueVisualiser::UpdatePowerUpVisualisation(const SquareGrid& grid,
                                                        const SquareGridPowerUpHandler& powerUpHandler) {
    Clear();
    const SquareBlockParameterContainer& powerUps = grid.GetSquareGridSettings()->GetPowerUpParameters();
    for (bool isFirst = true; const auto& [block, overrideType] : powerUpHandler.GetQueuedPowerUps()) {
        // The flag is spent on the queue's first entry even if that entry is skipped below, so a
        // later one is not posed as next in its stead.
        const bool isNext = std::exchange(isFirst, false);
        // An override type other than Empty replaces the block's own type.
        const auto original = powerUps.GetTemplate(overrideType != BlockType::Empty ? overrideType : block.Type);
        const Ref<ITile> tile = grid.GetTile(block.X, block.Y);
        if (!original || !tile || m_powerUps.Contains(block.Cell())) continue;

        const Ref<Engine::SceneObject> view = Engine::InstantiateAt(original, tile->Self()->Position(), &Owner());
        ChooseStartingPose(*view, isNext);
        m_powerUps.TryAdd(block.Cell(), view);
    }
}

void PowerUpQueueVisualiser::Clear() {
    for (const auto& [cell, view] : m_powerUps) Engine::Destroy(view);
    m_powerUps.clear();
}

}  // namespace Nalvo::PuzzleCore::Grid
