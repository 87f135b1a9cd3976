/*
 * Manages the grids that stand in for the base grid while a shape is dragged. PrepareSwapGrid
 * works on a copy with the lifted cells emptied, PrepareValidateGrid and ClearValidateGrid open
 * and close a trial on a further copy, and SwapGrid ends the drag by keeping or dropping its
 * result. m_dragGrid only points at one of the stored grids, and null means that no drag grid is
 * in use.
 */
#include "PuzzleCore/Grid/SquareGrid.h"

#include "Engine/Core/ScopeExit.h"
#include "PuzzleCore/Grid/Shape/BlockShape.h"

namespace Nalvo::PuzzleCore::Grid {

namespace {

/// Shows the cells that a shape was lifted from as empty, unless it still covers them with its own type.
void EmptyPickupCells(const IGridDragHandler& handler, BlockGrid& grid) {
    const BlockType shapeType = handler.GetShapeBlockType();
    for (const SquareBlock& lifted : handler.GetShapeBlocks()) {
        if (!grid.Contains(lifted.X, lifted.Y)) continue;
        BlockType& shown = grid(lifted.X, lifted.Y).Type;
        const bool stays =
            SquareGridBlockChecks::IsPowerUp(shown) || (shown == shapeType && handler.IsUnderShape(lifted));
        if (!stays) shown = BlockType::Empty;
    }
}

}  // namespace

void SquareGrid::PrepareSwapGrid(const Shape::BlockShape& dragShape) {
    m_liftedGrid = m_baseGrid;
    m_dragGrid = &m_liftedGrid;
    for (const SquareBlock& lifted : dragShape.Blocks()) {
        // The gap takes over the Id that the grid has at this cell, not the one stored in the
        // lifted block.
        const SquareBlock gap(lifted.X, lifted.Y, BlockType::Empty, GetSquareBlock(lifted.X, lifted.Y, true).Id, 1);
        SquareGridHelper::SetBlock(gap.X, gap.Y, gap, m_liftedGrid);
    }
    RefreshViews(false);
}

void SquareGrid::SaveDragGrid() {
    if (m_dragGrid) m_previousDragGrid = *m_dragGrid;
}

void SquareGrid::UndoDrag() {
    // Brings the saved grid back as the trial only; the drag grid and the base grid stay as they
    // are. Nothing happens while no grid has been saved.
    if (!m_previousDragGrid.IsEmpty()) m_validateGrid = m_previousDragGrid;
}

void SquareGrid::SwapGrid(bool swapToBaseGrid) {
    // The result has to be copied before the pointer moves, or the drag would be lost. Without the
    // swap only the pointer is cleared, and the base grid is not written.
    if (swapToBaseGrid && m_dragGrid) m_baseGrid = *m_dragGrid;
    m_dragGrid = swapToBaseGrid ? &m_baseGrid : nullptr;
    // The drag is over, and a trial that was left open would go on hiding the base grid.
    m_validateGrid.reset();
}

void SquareGrid::PrepareValidateGrid() {
    if (!m_dragGrid) return;
    m_validateGrid = *m_dragGrid;
    // Covers are written over the blocks beneath them, so that the trial sees what occupies the
    // cell on top.
    for (const SquareBlock& cover : m_overlayGrid) {
        if (cover.IsOccupied()) (*m_validateGrid)(cover.X, cover.Y) = cover;
    }
    OnDragGridUpdate(*m_dragGrid);
}

void SquareGrid::ClearValidateGrid() {
    // Puts the blocks that lie under covers back into the trial, undoing the overlay step of
    // PrepareValidateGrid, before the grid is passed on for the last time. The reset has to come
    // last, because OnUpdatedGrids still reads the trial.
    if (m_validateGrid && m_dragGrid) {
        for (const SquareBlock& block : *m_dragGrid) {
            if (!block.IsEmpty() && HasOverlayBlock(block.X, block.Y)) (*m_validateGrid)(block.X, block.Y) = block;
        }
    }
    OnUpdatedGrids(true);
    m_validateGrid.reset();
}

void SquareGrid::OnUpdatedGrids(bool clearing) {
    if (m_dragGrid) OnDragGridUpdate(*m_dragGrid);
    if (clearing && m_validateGrid) OnValidateGridUpdate(*m_validateGrid);
}

void SquareGrid::OnValidateGridUpdated(const BlockGrid& validateGrid) {
    const Ref<IGridDragHandler> handler = GridDragHandler();
    const Ref<ITile> hoverTile = handler->GetHoverTile();
    // The visuals are redone only when the hovered tile changes, not on each update over the same
    // tile.
    if (hoverTile == m_previousHoverTile) return;

    m_tempGrid = validateGrid;
    // HighlightShapes reads m_tempGrid, which exists only during this call. The guard drops it
    // even if a step throws, and the hover tile is then not recorded, so the next update tries
    // again.
    const Engine::ScopeExit dropPreview([this] { m_tempGrid.reset(); });
    EmptyPickupCells(*handler, *m_tempGrid);
    UpdateAllGridTileVisuals(*m_tempGrid, true);
    HighlightShapes();
    m_previousHoverTile = hoverTile;
}

void SquareGrid::HighlightShapes() {
    const int minAmount = IntRule(RuleNames::CollapseBlockMinAmount);
    BlockList group;
    for (const SquareBlock& block : GridDragHandler()->GetBlocksUnderShape(true)) {
        SquareGridHelper::FindConnectedBlocks(block, *m_tempGrid, OverlayGridForGroups(), group);
        // Groups too small to collapse are not highlighted: with a minimum of 3, two connected
        // blocks stay plain.
        if (std::ssize(group) < minAmount) continue;
        for (const SquareBlock& member : group) GetTile(member.X, member.Y)->Highlight();
    }
}

}  // namespace Nalvo::PuzzleCore::Grid
