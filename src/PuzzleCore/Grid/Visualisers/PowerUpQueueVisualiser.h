#pragma once

#include "Engine/Core/OrderedMap.h"
#include "Engine/Scene/Component.h"
#include "PuzzleCore/Grid/BoardVisualisers.h"
#include "PuzzleCore/Grid/Model/GridCoordinate.h"

namespace Nalvo::PuzzleCore::Grid {

class SquareGrid;
class SquareGridPowerUpHandler;

/// Shows the power-ups that have left the board and wait to go off, the next one in its triggered pose. A cell on
/// which several wait shows the first.
class PowerUpQueueVisualiser final : public Engine::Component, public IBoardVisualiser {
public:
    /// Shows the queue of the board's power-up handler.
    void UpdateBoard(const SquareGrid& grid) override;
    void UpdatePowerUpVisualisation(const SquareGrid& grid, const SquareGridPowerUpHandler& powerUpHandler);
    void Clear() override;

private:
    void OnDestroy() override { Clear(); }

    OrderedMap<GridCoordinate, Ref<Engine::SceneObject>> m_powerUps;
};

}  // namespace Nalvo::PuzzleCore::Grid
