/*
 * Plays merge with a single lifted block, which may land on a block of its own type that can still
 * grow. The base class runs the trials and the commit, and calls back into Drop for the verdict.
 */
#include "PuzzleCore/Merge/MergeDragHandler.h"

#include "PuzzleCore/Grid/Model/SquareGridHelper.h"
#include "PuzzleCore/Grid/SquareGrid.h"

namespace Nalvo::PuzzleCore::Merge {

using namespace Grid;

void MergeDragHandler::StartDrag(const Ref<ITile>& fromTile) {
    const SquareBlock block = BlockToPickUp(*fromTile);
    if (SquareGridBlockChecks::IsMergeBlock(block.Type)) ComposeDragShape(fromTile, {block});
}

void MergeDragHandler::EndDrag(const Ref<ITile>& toTile) {
    if (!IsDragging()) return;
    // TryCommit reads the drag shape, so it has to come before FinishDrag, which discards it.
    if (!TryCommit(toTile)) Board().ShowMessage(toTile, "Drag on top\nof other item").Forget();
    FinishDrag();
}

SwapResult MergeDragHandler::Drop(const Shape::BlockShape& shape, const SquareBlock& target, bool onlyValidate) {
    const SwapResult result = MergeShape(shape, target, onlyValidate);
    // Trials pass here too, so a collapse is requested during the drag as well as on release.
    if (result == SwapResult::ValidDrop) Board().RequestCollapse();
    return result;
}

SwapResult MergeDragHandler::MergeShape(const Shape::BlockShape& dragShape, const SquareBlock& onSquareBlock,
                                        bool onlyValidate) const {
    const SquareBlock& dragged = dragShape.Blocks().front();
    // A block with no next level is refused even on its equal.
    const bool canGrow = Board().Collapser()->GetNextMergeLevelType(dragged.Type) != BlockType::Invalid;
    if (onSquareBlock.Type != dragged.Type || !canGrow) return SwapResult::Invalid;

    if (!onlyValidate) {
        BlockGrid& grid = Board().GetCurrentGrid(false);
        // The swap puts the dragged block on the target cell; emptying the cell it came from then
        // leaves one block of the pair.
        SquareGrid::SwapBlocks(dragged, onSquareBlock, grid, true);
        SquareGridHelper::SetEmptyBlock(dragged.X, dragged.Y, grid);
    }
    return SwapResult::ValidDrop;
}

}  // namespace Nalvo::PuzzleCore::Merge
