#pragma once

#include <optional>

#include "PuzzleCore/Grid/Model/IGridDragHandler.h"
#include "PuzzleCore/Tetris/TetrisShapeHelper.h"

namespace Nalvo::PuzzleCore::Grid {
class PowerUpChargerHandler;
class SquareGrid;
}  // namespace Nalvo::PuzzleCore::Grid

namespace Nalvo::PuzzleCore::Tetris {

class TetrisShapesHolder;

/// Carries shapes from the hand onto the board, and aims the launcher while that is loaded. A drop goes straight into
/// the base grid: this mode has no use for the board's working grids.
class TetrisDragHandler final : public Engine::Object, public Grid::GridDragHandlerBase {
public:
    TetrisDragHandler(Ref<Grid::SquareGrid> grid, Ref<TetrisShapesHolder> shapesHolder,
                      Ref<Grid::PowerUpChargerHandler> powerUpChargerHandler);

    /// A loaded launcher counts, so that the board waits for the aim.
    bool IsDragging() const override;

    void StartDrag(const Ref<Grid::ITile>& fromTile) override;
    void OnDrag(const Ref<Grid::ITile>& onTile, glm::vec3 worldPosition) override;
    void EndDrag(const Ref<Grid::ITile>& toTile) override;

    Grid::DropResult ValidateDragPosition(const Ref<Grid::ITile>& targetTile) override;

    /// Whether a shape fits with its cell (0, 0) on a tile.
    Grid::DropResult ValidateDragPosition(const Ref<Grid::ITile>& targetTile,
                                          const std::optional<HandShape>& shape) const;

    Grid::SquareBlock GetLastDragTargetBlock() const override { return m_lastTargetBlock; }

    /// Centres the carried shape on the finger.
    glm::vec2 GetShapeOffset() const override;

    // A hand shape has no blocks of the board under it. Asking is an error.
    Grid::BlockList GetBlocksUnderShape(bool offset) const override;
    bool IsUnderShape(const Grid::SquareBlock& block) const override;

private:
    bool CanPickUp(const Grid::ITile& fromTile) const;
    void EndPickup();
    void MoveShadowTo(const Ref<Grid::ITile>& tile);
    void UpdateShadow(const Ref<Grid::ITile>& onTile, const std::optional<HandShape>& shape, bool enable) const;
    void PlaceShape(int slotIndex, const Grid::ITile& toTile);
    void Launch(const Ref<Grid::ITile>& toTile);
    bool ConfirmsAim(const Ref<Grid::ITile>& tile) const;

    Ref<Grid::SquareGrid> m_grid;
    Ref<TetrisShapesHolder> m_shapesHolder;
    Ref<Grid::PowerUpChargerHandler> m_powerUpChargerHandler;
    Ref<Grid::ITile> m_dragStartedTile;  ///< the slot of the carried shape
    Ref<Engine::SceneObject> m_dragShape;
    Grid::SquareBlock m_lastTargetBlock;
    Ref<Grid::ITile> m_selectedPowerUpTargetTile;  ///< the aim that waits to be confirmed
    Ref<Grid::ITile> m_currentSelectedTile;        ///< where the shadow lies
};

}  // namespace Nalvo::PuzzleCore::Tetris
