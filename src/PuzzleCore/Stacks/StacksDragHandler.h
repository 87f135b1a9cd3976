#pragma once

#include "Engine/Core/Ref.h"
#include "PuzzleCore/Grid/Model/IGridDragHandler.h"

namespace Nalvo::PuzzleCore::Grid {
class PowerUpCharger;
class SquareGrid;
}  // namespace Nalvo::PuzzleCore::Grid

namespace Nalvo::PuzzleCore::Stacks {

/// Taps: one on a colour clears its group, one on a power-up sets it off, and one on the charger's button uses the
/// charger. A tap acts on the cell that was pressed, wherever the finger is lifted, and uses no move.
class StacksDragHandler final : public Engine::Object, public Grid::GridDragHandlerBase {
public:
    static constexpr Grid::GridCoordinate ChargerButtonCell{-1, -1};

    StacksDragHandler(Ref<Grid::SquareGrid> squareGrid, Ref<Grid::PowerUpCharger> powerUpCharger);

    /// Also while the charger is armed, so that the board holds still to be aimed at.
    bool IsDragging() const override { return static_cast<bool>(m_lastTouchedTile); }
    void StartDrag(const Ref<Grid::ITile>& fromTile) override;
    void EndDrag(const Ref<Grid::ITile>& toTile) override;
    Ref<Grid::ITile> GetHoverTile() const override { return m_lastTouchedTile; }
    Grid::SquareBlock GetLastDragTargetBlock() const override { return m_lastTouchedBlock; }

    // Nothing is ever dragged here, so asking about a drop is an error.
    Grid::DropResult ValidateDragPosition(const Ref<Grid::ITile>& targetTile) override;
    Grid::BlockList GetBlocksUnderShape(bool offset) const override;
    bool IsUnderShape(const Grid::SquareBlock& block) const override;

private:
    void StartDragPowerUp(const Ref<Grid::ITile>& fromTile);
    void EndDragPowerUp();
    void TapBlock(const Grid::SquareBlock& block) const;
    void ForgetTouch();

    Ref<Grid::SquareGrid> m_squareGrid;
    Ref<Grid::PowerUpCharger> m_powerUpCharger;
    Ref<Grid::ITile> m_lastTouchedTile;
    Grid::SquareBlock m_lastTouchedBlock = Grid::SquareBlock::Invalid;
};

}  // namespace Nalvo::PuzzleCore::Stacks
