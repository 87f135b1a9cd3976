/*
 * Handles one press from pickup to release. StartDrag takes a shape out of its slot, OnDrag moves
 * it and its shadow, and EndDrag first undoes the pickup and then either places the shape or,
 * while the launcher is loaded, passes the tap to Launch. m_dragShape and m_dragStartedTile are
 * set together on pickup and cleared together by EndPickup. The launcher's aim outlives a single
 * press, because a confirming tap may have to follow.
 */
#include "PuzzleCore/Tetris/TetrisDragHandler.h"

#include <algorithm>
#include <stdexcept>

#include "Engine/Scene/World.h"
#include "Puzzle/Utils/Audio/AudioSignals.h"
#include "PuzzleCore/Grid/PowerUps/PowerUpChargerHandler.h"
#include "PuzzleCore/Rules/RuleNames.h"
#include "PuzzleCore/Tetris/TetrisShapesHolder.h"

namespace Nalvo::PuzzleCore::Tetris {

using Grid::DropResult;
using Grid::GameTickAction;
using Grid::ITile;
using Grid::SquareTileType;

namespace {

constexpr float CarryDepth = -6.0f;
// Launch passes this on in place of the coordinates of a tile that is no cell of the board.
constexpr Grid::GridCoordinate OffTheBoard{-1, -1};

}  // namespace

TetrisDragHandler::TetrisDragHandler(Ref<Grid::SquareGrid> grid, Ref<TetrisShapesHolder> shapesHolder,
                                     Ref<Grid::PowerUpChargerHandler> powerUpChargerHandler)
    : m_grid(std::move(grid)),
      m_shapesHolder(std::move(shapesHolder)),
      m_powerUpChargerHandler(std::move(powerUpChargerHandler)) {
    // Goes through the member, since the parameters have been moved from.
    m_shapesHolder->Initialize();
    // Clearing the grid in mid-drag thus puts the shape back and removes its shadow.
    m_grid->OnGridCleared += {this, &TetrisDragHandler::EndPickup};
}

bool TetrisDragHandler::IsDragging() const {
    return m_dragShape || m_powerUpChargerHandler->HasActivePowerUpCharger();
}

Grid::BlockList TetrisDragHandler::GetBlocksUnderShape(bool /*offset*/) const {
    throw std::logic_error("GetBlocksUnderShape is not implemented for the shape hand");
}

bool TetrisDragHandler::IsUnderShape(const Grid::SquareBlock& /*block*/) const {
    throw std::logic_error("IsUnderShape is not implemented for the shape hand");
}

// ---- Carrying a shape

bool TetrisDragHandler::CanPickUp(const ITile& fromTile) const {
    const bool awaitsPrompt = m_grid->IsTutorialActive() && m_grid->TutorialHandler()->IsBetweenTutorialSteps();
    // X is read as a slot index, which holds on SlotRow, so the row is tested first. IsDragging
    // also bars a pickup while the launcher is loaded.
    return m_grid->CurrentTickAction() == GameTickAction::Idle && !awaitsPrompt && !IsDragging() &&
           fromTile.Y() == TetrisShapesHolder::SlotRow && m_shapesHolder->HasShapeInSlot(fromTile.X());
}

void TetrisDragHandler::StartDrag(const Ref<ITile>& fromTile) {
    if (!CanPickUp(*fromTile)) return;
    m_dragShape = m_shapesHolder->PrepareDragShape(fromTile->X());
    m_dragStartedTile = fromTile;
    // EndPickup enables the slot again, whether or not the shape is going to be placed.
    m_shapesHolder->EnableSlot(fromTile->X(), false);
}

glm::vec2 TetrisDragHandler::GetShapeOffset() const {
    if (!m_dragShape) return {0.0f, 0.0f};
    // Half the distance between the first and last column, to the left: a width of 3 gives -1, a
    // width of 2 gives -0.5 and a width of 1 no shift.
    return {static_cast<float>(m_shapesHolder->DragShape()->Width() - 1) / -2.0f, 0.0f};
}

void TetrisDragHandler::OnDrag(const Ref<ITile>& onTile, glm::vec3 worldPosition) {
    if (!m_dragShape) return;
    // The shadow is redrawn when the tile changes, while the shape follows each call. A null tile
    // just takes the shadow away.
    if (onTile != m_currentSelectedTile) MoveShadowTo(onTile);
    m_dragShape->SetPosition({worldPosition.x, worldPosition.y, CarryDepth});
}

void TetrisDragHandler::MoveShadowTo(const Ref<ITile>& tile) {
    // The old shadow has to go before the new one is drawn, because they can overlap. When a shape
    // 3 wide moves from column 2 to 3, columns 3 and 4 belong to both, and the reverse order would
    // leave them unmarked.
    UpdateShadow(std::exchange(m_currentSelectedTile, tile), m_shapesHolder->DragShape(), false);
    UpdateShadow(tile, m_shapesHolder->DragShape(), true);
}

void TetrisDragHandler::UpdateShadow(const Ref<ITile>& onTile, const std::optional<HandShape>& shape,
                                     bool enable) const {
    if (!onTile || !shape || onTile->TileType() == SquareTileType::Background) return;
    for (const auto [x, y] : shape->Cells()) {
        const Ref<ITile> covered = m_grid->GetTile(onTile->X() + x, onTile->Y() + y);
        // Parts that hang over the edge and the gaps in the shape cast no shadow.
        if (!covered || (*shape)(x, y) == 0) continue;
        covered->SetSelectedTile(enable);
        // Marks the occupied cells under the shape, which are the ones in its way. With `enable`
        // false the mark is taken off whatever the cell holds.
        covered->SetObscured(enable && covered->GetBlockType() != Grid::BlockType::Empty, 0.0f);
    }
}

DropResult TetrisDragHandler::ValidateDragPosition(const Ref<ITile>& targetTile) {
    // With no shape carried the answer is Invalid, so a tap for the launcher doesn't count as a
    // fitting drop.
    return m_dragStartedTile ? ValidateDragPosition(targetTile, m_shapesHolder->DragShape()) : DropResult::Invalid;
}

DropResult TetrisDragHandler::ValidateDragPosition(const Ref<ITile>& targetTile,
                                                   const std::optional<HandShape>& shape) const {
    const bool fits = targetTile && shape &&
                      TetrisShapeHelper::HasValidPosition(targetTile->X(), targetTile->Y(), *shape, m_grid->BaseGrid(),
                                                          m_grid->OverlayGrid());
    return fits ? DropResult::Valid : DropResult::Invalid;
}

// ---- The release

void TetrisDragHandler::EndDrag(const Ref<ITile>& toTile) {
    // The slot and the fit are read before EndPickup, which clears m_dragStartedTile and would
    // turn the answer into Invalid. A Valid answer also means that `slot` isn't null, on which the
    // call to PlaceShape relies.
    const Ref<ITile> slot = m_dragStartedTile;
    const bool fits = ValidateDragPosition(toTile) == DropResult::Valid;
    EndPickup();
    // Checked after EndPickup, so the shape is back in its slot even when the release is ignored.
    if (m_powerUpChargerHandler->IsPlayingAnimation() || !toTile) return;
    if (toTile->TileType() == SquareTileType::Background) return;

    if (m_powerUpChargerHandler->HasActivePowerUpCharger()) {
        Launch(toTile);
    } else if (fits && toTile->TileType() == SquareTileType::Grid) {
        PlaceShape(slot->X(), *toTile);
    }
}

/// Puts a carried shape back into its slot.
void TetrisDragHandler::EndPickup() {
    // EndDrag calls this on each release, also with nothing carried. The exchanges leave both
    // fields null, so a repeated call enables no slot.
    Engine::Destroy(std::exchange(m_dragShape, nullptr));
    if (const Ref<ITile> slot = std::exchange(m_dragStartedTile, nullptr)) m_shapesHolder->EnableSlot(slot->X(), true);
    MoveShadowTo(nullptr);
}

void TetrisDragHandler::PlaceShape(int slotIndex, const ITile& toTile) {
    // Read before the blocks go in, so it keeps what the cell held before the drop.
    m_lastTargetBlock = m_grid->GetSquareBlock(toTile.X(), toTile.Y(), true);
    // Comes from the holder, as EndPickup has already given up m_dragShape.
    const HandShape& shape = *m_shapesHolder->DragShape();
    for (const auto [x, y] : shape.Cells()) {
        // The number in a shape's cell becomes the block type, and 0 is a gap that leaves the
        // board's cell as it was.
        if (shape(x, y) != 0) m_grid->PlaceBlockType(toTile.X() + x, toTile.Y() + y, shape(x, y), Grid::BaseLayer);
    }
    m_shapesHolder->RemoveShape(slotIndex, true);
    PlaySound(AudioClipEvent::PlaceShape);
    m_grid->UpdateAllGridTileVisuals(m_grid->BaseGrid(), false);

    // A drag that began and ended within one frame has gone unnoticed by the tick.
    if (m_grid->CurrentTickAction() == GameTickAction::Idle) m_grid->RequestCollapse();
}

// ---- The launcher

void TetrisDragHandler::Launch(const Ref<ITile>& toTile) {
    const bool isCell = toTile->TileType() == SquareTileType::Grid;
    const auto [x, y] = isCell ? Grid::GridCoordinate{toTile->X(), toTile->Y()} : OffTheBoard;

    // Without the rule one tap shows the shot and fires it. With it, a tap that doesn't confirm
    // the present aim becomes the new aim and returns, and a confirming tap goes on to fire.
    if (!m_grid->IsRuleOn(RuleNames::EnableVangleConfirmation)) {
        m_powerUpChargerHandler->VisualiseCurrentPowerUpAt(x, y, false);
    } else if (!ConfirmsAim(toTile)) {
        m_selectedPowerUpTargetTile = toTile;
        m_powerUpChargerHandler->VisualiseCurrentPowerUpAt(x, y, true);
        return;
    }
    // A shot has no drop target, so the block of the last placed shape must not linger.
    m_lastTargetBlock = Grid::SquareBlock::Invalid;
    m_powerUpChargerHandler->ActivateCurrentPowerUpAt(x, y);
    // Cleared after firing, so that the next shot needs an aim of its own.
    m_selectedPowerUpTargetTile = nullptr;
}

/// A second tap confirms wherever it leaves the shot clearing the same cells.
bool TetrisDragHandler::ConfirmsAim(const Ref<ITile>& tile) const {
    const Ref<ITile>& aim = m_selectedPowerUpTargetTile;
    if (!aim) return false;
    const Grid::BlockType type = m_powerUpChargerHandler->GetShotType();
    // With the aim at (2, 5), a tap at (7, 5) confirms a row charge, but a column charge needs
    // column 2 again. Other shots need the same tile.
    return tile == aim || (type == Grid::Blocks::RowCharge && tile->Y() == aim->Y()) ||
           (type == Grid::Blocks::ColumnCharge && tile->X() == aim->X());
}

}  // namespace Nalvo::PuzzleCore::Tetris
