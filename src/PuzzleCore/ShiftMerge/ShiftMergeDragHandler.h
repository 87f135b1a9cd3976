#pragma once

#include "PuzzleCore/Merge/ShapeDragHandler.h"

namespace Nalvo::PuzzleCore::ShiftMerge {

/// Shift-merge: a group of one colour is lifted and dropped, over whatever lies there, where it joins more of its
/// colour. A lone power-up goes off where it is dropped or tapped. Every valid drop uses one move.
class ShiftMergeDragHandler final : public Merge::ShapeDragHandler {
public:
    explicit ShiftMergeDragHandler(const Ref<Grid::IGrid>& grid) : ShapeDragHandler(grid) {}

    void StartDrag(const Ref<Grid::ITile>& fromTile) override;
    void EndDrag(const Ref<Grid::ITile>& toTile) override;

    /// The blocks that the lifted group could join.
    std::span<const Grid::SquareBlock> GetHighlightBlocks() const override;

private:
    Grid::SwapResult Drop(const Grid::Shape::BlockShape& shape, const Grid::SquareBlock& target,
                          bool onlyValidate) override;
    Grid::SwapResult DropPowerUp(const Grid::Shape::BlockShape& shape, Grid::SquareBlock target, bool onlyValidate);
    Grid::SwapResult SwapShape(const Grid::Shape::BlockShape& shape, const Grid::SquareBlock& toSquareBlock,
                               bool onlyValidate);

    Grid::BlockList FindBlocksToJoin(const Grid::BlockList& lifted) const;
    bool WouldCollapse(const Grid::SquareBlock& landed) const;

    /// The strongest power-up beside a cell that a tap can combine with; invalid when there is none.
    Grid::SquareBlock FindAdjacentPowerUp(const Grid::SquareBlock& block) const;
    void ActivatePowerUp(Grid::BlockType powerUpType, Grid::SquareBlock onSquareBlock) const;
    int GetSquareBlockAdjacentToBlockTypeAmount(const Grid::SquareBlock& block, Grid::BlockType type) const;

    Grid::BlockList m_highlightBlocks;
};

}  // namespace Nalvo::PuzzleCore::ShiftMerge
