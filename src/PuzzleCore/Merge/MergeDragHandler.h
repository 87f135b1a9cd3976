#pragma once

#include "PuzzleCore/Merge/ShapeDragHandler.h"

namespace Nalvo::PuzzleCore::Merge {

/// Merge: a merge block is dragged onto an equal one, and the board's next collapse grows the pair by a level.
class MergeDragHandler final : public ShapeDragHandler {
public:
    explicit MergeDragHandler(const Ref<Grid::IGrid>& grid) : ShapeDragHandler(grid) {}

    void StartDrag(const Ref<Grid::ITile>& fromTile) override;
    void EndDrag(const Ref<Grid::ITile>& toTile) override;

private:
    Grid::SwapResult Drop(const Grid::Shape::BlockShape& shape, const Grid::SquareBlock& target,
                          bool onlyValidate) override;
    Grid::SwapResult MergeShape(const Grid::Shape::BlockShape& dragShape, const Grid::SquareBlock& onSquareBlock,
                                bool onlyValidate) const;
};

}  // namespace Nalvo::PuzzleCore::Merge
