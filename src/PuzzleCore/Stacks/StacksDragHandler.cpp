/*
 * Turns a press and its release into one tap on the board. StartDrag remembers the pressed tile
 * and block or hands the press to the charger, and EndDrag acts on what was remembered. The
 * remembered tile doubles as the dragging flag, so forgetting the touch is also what ends the
 * drag.
 */
#include "PuzzleCore/Stacks/StacksDragHandler.h"

#include <stdexcept>

#include "Engine/Core/Format.h"
#include "PuzzleCore/Grid/PowerUps/PowerUpCharger.h"
#include "PuzzleCore/Grid/PowerUps/SquareGridPowerUpHandler.h"
#include "PuzzleCore/Grid/SquareGrid.h"

namespace Nalvo::PuzzleCore::Stacks {

using Grid::ITile;
using Grid::SquareBlock;

namespace {

bool IsChargerButton(const ITile& tile) {
    return Grid::GridCoordinate{tile.X(), tile.Y()} == StacksDragHandler::ChargerButtonCell;
}

// Being noreturn, it lets the functions below do without a return value.
[[noreturn]] void RaiseNotImplemented(std::string_view operation) {
    throw std::logic_error(Format("{0} is not implemented for stacks", operation));
}

}  // namespace

StacksDragHandler::StacksDragHandler(Ref<Grid::SquareGrid> squareGrid, Ref<Grid::PowerUpCharger> powerUpCharger)
    : m_squareGrid(std::move(squareGrid)), m_powerUpCharger(std::move(powerUpCharger)) {
    // A press must not outlive the blocks it was made on, so clearing the grid drops it.
    m_squareGrid->OnGridCleared += {this, &StacksDragHandler::ForgetTouch};
}

void StacksDragHandler::StartDrag(const Ref<ITile>& fromTile) {
    if (m_squareGrid->CurrentTickAction() == Grid::GameTickAction::LevelEnd) return;
    // While the charger is activated, a press on any cell goes to it and not to the blocks.
    if (IsChargerButton(*fromTile) || m_powerUpCharger->IsActivated()) return StartDragPowerUp(fromTile);

    m_lastTouchedTile = fromTile;
    m_lastTouchedBlock = m_squareGrid->GetSquareBlock(fromTile->X(), fromTile->Y(), false);
}

void StacksDragHandler::StartDragPowerUp(const Ref<ITile>& fromTile) {
    // Only the button's own press is remembered. A later press on the board, made to aim, leaves
    // the remembered tile as it was, so EndDrag still finds the button there.
    if (IsChargerButton(*fromTile)) {
        m_lastTouchedTile = fromTile;
        // The button's cell (-1, -1) is off the board, so its block is made up from the charger's
        // current type and not read from the grid.
        m_lastTouchedBlock = {fromTile->X(), fromTile->Y(), m_powerUpCharger->GetCurrentPowerUpType(), 0, 1};
    }
    m_powerUpCharger->Activate(fromTile->X(), fromTile->Y());
}

void StacksDragHandler::EndDrag(const Ref<ITile>& /*toTile*/) {
    // A tap can begin and end between two ticks, and an idle board would then never learn of it.
    if (IsDragging()) m_squareGrid->RequestCollapse();
    if (!m_lastTouchedTile || IsChargerButton(*m_lastTouchedTile)) return EndDragPowerUp();

    // The block is passed by reference, so the touch can be forgotten only after the tap.
    TapBlock(m_lastTouchedBlock);
    ForgetTouch();
}

void StacksDragHandler::EndDragPowerUp() {
    // If the charger is still activated, the touch is kept and IsDragging stays true after the
    // finger is lifted. A later release that finds it no longer activated ends the drag.
    if (!m_powerUpCharger->IsActivated()) ForgetTouch();
}

void StacksDragHandler::TapBlock(const SquareBlock& block) const {
    // Power-ups go on going off under a resting finger, and may have taken the block since it was pressed.
    if (m_squareGrid->GetSquareBlock(block.X, block.Y, false) != block) return;

    if (Grid::SquareGridBlockChecks::IsPowerUp(block.Type)) {
        // A tapped power-up goes off alone, with Empty as its partner.
        m_squareGrid->PowerUpHandler()->AddPowerUpToQueue(block, Grid::BlockType::Empty, true);
    } else if (m_squareGrid->Collapser()->TryCollapse(block, true, true)) {
        // Tiles are redrawn only when the group did collapse.
        m_squareGrid->UpdateAllGridTileVisuals(m_squareGrid->BaseGrid(), true);
    }
}

void StacksDragHandler::ForgetTouch() {
    m_lastTouchedTile = nullptr;
    m_lastTouchedBlock = SquareBlock::Invalid;
}

Grid::DropResult StacksDragHandler::ValidateDragPosition(const Ref<ITile>& /*targetTile*/) {
    RaiseNotImplemented("ValidateDragPosition");
}

Grid::BlockList StacksDragHandler::GetBlocksUnderShape(bool /*offset*/) const {
    RaiseNotImplemented("GetBlocksUnderShape");
}

bool StacksDragHandler::IsUnderShape(const SquareBlock& /*block*/) const {
    RaiseNotImplemented("IsUnderShape");
}

}  // namespace Nalvo::PuzzleCore::Stacks
