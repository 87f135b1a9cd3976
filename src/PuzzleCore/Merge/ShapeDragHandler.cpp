/*
 * Carries lifted blocks from press to release for the drag modes. A derived class composes the
 * shape, OnDrag then tries it on the tiles it passes, and TryCommit followed by FinishDrag ends
 * the drag. Trials and commit share TryDropShape, which leaves the verdict to the derived Drop and
 * records the last target and result. An engaged m_dragShape is what marks a drag as running, so
 * the steps that dereference it need a composed shape.
 */
#include "PuzzleCore/Merge/ShapeDragHandler.h"

#include "Engine/Scene/World.h"
#include "Puzzle/Utils/Haptics.h"
#include "PuzzleCore/Grid/Model/SquareGridBlockChecks.h"
#include "PuzzleCore/Grid/PowerUps/ExplosiveView.h"
#include "PuzzleCore/Grid/SquareGrid.h"
#include "PuzzleCore/Grid/Views/PieceComposer.h"

namespace Nalvo::PuzzleCore::Merge {

using namespace Grid;
namespace RuleNames = Rules::RuleNames;

namespace {

/// A tile off the board, such as the backdrop, stands for no cell whatever its coordinates.
SquareBlock BlockAt(const ITile& tile, const SquareGrid& board) {
    const bool isCell = tile.TileType() == SquareTileType::Grid;
    return isCell ? board.GetSquareBlock(tile.X(), tile.Y(), false) : SquareBlock::Invalid;
}

}  // namespace

// The grid has to be a SquareGrid, as the cast result is used at once. Clearing the grid discards
// a running drag, since the lifted blocks would otherwise outlive the board they came from.
ShapeDragHandler::ShapeDragHandler(const Ref<IGrid>& grid) : m_grid(grid.As<SquareGrid>()) {
    m_grid->OnGridCleared += {this, &ShapeDragHandler::DropDragShape};
}

void ShapeDragHandler::OnDrag(const Ref<ITile>& onTile, glm::vec3 worldPosition) {
    if (!m_dragShape) return;
    // Invalid comes back just for a null tile. The hover tile is still updated in that case, but
    // the visual shape stays where it was.
    const DropResult result = TryDropShape(onTile, true);
    const bool isValid = result == DropResult::Valid;
    const bool hasMoved = m_dragShape->SetHoverTile(onTile, isValid, m_grid->IsTutorialActive());
    if (result == DropResult::Invalid) return;

    // The board previews a trial for the hover tile, so a finger that stops on arriving needs one more.
    if (hasMoved) TryDropShape(onTile, true);
    // One tick for each arrival on a valid tile; resting there gives no more.
    if (isValid && hasMoved) Haptics::Vibrate(HapticsEffect::Selection);
    m_dragShape->UpdateShapeColor(m_lastSwapResult);
    m_dragShape->SetVisualShapePosition(worldPosition);
}

DropResult ShapeDragHandler::ValidateDragPosition(const Ref<ITile>& targetTile) {
    return m_dragShape ? TryDropShape(targetTile, true) : DropResult::Invalid;
}

Ref<ITile> ShapeDragHandler::GetHoverTile() const {
    return m_dragShape ? m_dragShape->HoverTile() : nullptr;
}

BlockList ShapeDragHandler::GetBlocksUnderShape(bool offset) const {
    if (!m_dragShape) return {};
    const GridCoordinate shift = offset ? HoverOffset() : GridCoordinate();
    BlockList blocks;
    // The lifted blocks keep the coordinates they had on the board, so the shift to the hover tile
    // is added here. Without the offset the result is the cells they were lifted from. Cells off
    // the board are left out.
    for (const SquareBlock& lifted : m_dragShape->GetSortedTiles(0, 0)) {
        const SquareBlock under = m_grid->GetSquareBlock(lifted.X + shift.x, lifted.Y + shift.y, false);
        if (under.IsValid()) blocks.push_back(under);
    }
    return blocks;
}

BlockType ShapeDragHandler::GetShapeBlockType() const {
    return m_dragShape && m_dragShape->BlockCount() > 0 ? m_dragShape->Blocks().front().Type : BlockType::Empty;
}

std::span<const SquareBlock> ShapeDragHandler::GetShapeBlocks() const {
    return m_dragShape ? std::span(m_dragShape->Blocks()) : std::span<const SquareBlock>();
}

bool ShapeDragHandler::IsUnderShape(const SquareBlock& block) const {
    // Shifts the block back instead of the shape forward: with the pivot at X 2 and the hover tile
    // at X 4, a block at X 5 is looked up at X 3.
    return m_dragShape && m_dragShape->Contains(block.X - HoverOffset().x, block.Y - HoverOffset().y);
}

SquareBlock ShapeDragHandler::BlockToPickUp(const ITile& fromTile) const {
    const GameTickAction tick = m_grid->CurrentTickAction();
    // A press during a cascade counts only under its rule. A drag already running blocks a second
    // one.
    const bool isOpen = tick == GameTickAction::Idle ||
                        (tick == GameTickAction::Cascade && m_grid->IsRuleOn(RuleNames::AllowDragWhileCascade));
    return isOpen && !m_dragShape ? BlockAt(fromTile, *m_grid) : SquareBlock::Invalid;
}

void ShapeDragHandler::ComposeDragShape(const Ref<ITile>& pivotTile, BlockList blocks) {
    // The list is moved into the shape, so the loop below has to read the blocks back from there.
    // IsDragging is true from here on.
    m_dragShape.emplace(pivotTile, std::move(blocks), !m_grid->IsRuleOn(RuleNames::MatchOverlappedBlocks));

    const Ref<Engine::SceneObject> container = Engine::CreateObject("VisualShapeContainer");
    // Each lifted block needs a tile at its coordinates, as the tile is dereferenced unchecked by
    // AddVisual's caller.
    for (const SquareBlock& block : m_dragShape->Blocks()) AddVisual(*m_grid->GetTile(block.X, block.Y), container);
    m_dragShape->SetVisualShape(container, pivotTile->Self()->Position());

    m_grid->PrepareSwapGrid(*m_dragShape);
}

bool ShapeDragHandler::TryCommit(const Ref<ITile>& toTile) {
    const auto powerUp = m_dragShape->VisualShapeContainer()->GetComponentInChildren<ExplosiveView>();
    if (powerUp) powerUp->StopPreview();

    // A trial can pass early, so the commit has its own say.
    const bool isCommitted =
        TryDropShape(toTile, true) == DropResult::Valid && TryDropShape(toTile, false) == DropResult::Valid;
    // SwapGrid runs for a refused drop as well and is told the outcome, so both ways out of a drag
    // pass through it.
    m_grid->SwapGrid(isCommitted);
    return isCommitted;
}

void ShapeDragHandler::FinishDrag() {
    m_grid->UpdateAllGridTileVisuals(m_grid->BaseGrid(), true);
    DropDragShape();
    m_grid->ResetVisuals();
}

DropResult ShapeDragHandler::TryDropShape(const Ref<ITile>& toTile, bool onlyValidate) {
    if (!toTile) return DropResult::Invalid;
    // The validate grid has to be in place before Drop runs, because Drop writes into whichever
    // grid is current.
    if (onlyValidate) m_grid->PrepareValidateGrid();
    m_grid->SaveDragGrid();

    m_lastDragBlockTarget = BlockAt(*toTile, *m_grid);
    m_lastSwapResult = Drop(*m_dragShape, m_lastDragBlockTarget, onlyValidate);
    const bool fits = m_lastSwapResult == SwapResult::ValidDrop || m_lastSwapResult == SwapResult::ValidPowerUpDrop;
    if (onlyValidate) {
        // The undo comes before the validate grid is cleared. A refused commit is not undone here;
        // TryCommit reports it to SwapGrid.
        if (!fits) m_grid->UndoDrag();
        m_grid->ClearValidateGrid();
    }

    const bool hasLeftItsPlace = m_dragShape->HoverTile() != m_dragShape->PivotTile();
    // Cancel covers a drop that the mode refuses and also one that fits while the shape still
    // hovers over its pivot. A single power-up is exempt, so it can be released where it was
    // picked up.
    return fits && (hasLeftItsPlace || m_dragShape->IsSinglePowerUp()) ? DropResult::Valid : DropResult::Cancel;
}

void ShapeDragHandler::AddVisual(const ITile& tile, const Ref<Engine::SceneObject>& container) const {
    const glm::vec3 position = tile.Self()->Position();
    const Ref<Engine::SceneObject> copy = Engine::Instantiate(tile.Content(), container);
    copy->SetPosition(position);

    // The copy is a new object, so its ExplosiveView has to be given the grid itself.
    if (const auto powerUp = copy->GetComponentInChildren<ExplosiveView>()) powerUp->Setup(m_grid);
    if (SquareGridBlockChecks::IsMatchable(tile.GetBlockType()) && tile.HoverTileTemplate()) {
        const Ref<Engine::SceneObject> outline = Engine::InstantiateAt(tile.HoverTileTemplate(), position, container);
        outline->GetComponent<Views::PieceComposer>()->SetConnectedBlocks(tile.LastConnectedEdges());
    }
}

GridCoordinate ShapeDragHandler::HoverOffset() const {
    const Ref<ITile>& hover = m_dragShape->HoverTile();
    // With no hover tile the offset is zero, which treats the shape as still in its place.
    if (!hover) return {};
    return {hover->X() - m_dragShape->PivotX(), hover->Y() - m_dragShape->PivotY()};
}

void ShapeDragHandler::DropDragShape() {
    // The container is reached through the shape, so it is destroyed before the shape is reset.
    // Calling this with no drag running does nothing.
    if (m_dragShape) Engine::Destroy(m_dragShape->VisualShapeContainer());
    m_dragShape.reset();
}

}  // namespace Nalvo::PuzzleCore::Merge
