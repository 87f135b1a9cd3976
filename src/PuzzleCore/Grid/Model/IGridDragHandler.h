#pragma once

#include <span>

#include <glm/glm.hpp>

#include "PuzzleCore/Grid/Model/BlockGrid.h"
#include "PuzzleCore/Grid/Model/ITile.h"

namespace Nalvo::PuzzleCore::Grid {

enum class DropResult { Valid, Invalid, Cancel };

enum class SwapResult {
    ValidPowerUpDrop,
    ValidDrop,
    Invalid,
    InvalidPowerUp,
    InvalidBlock,
    InvalidSwap,
    InvalidCollapse,
    InvalidAdjacent,
};

/// One way of playing: what a press, a drag and a release on the tiles do.
class IGridDragHandler {
public:
    virtual ~IGridDragHandler() = default;

    /// While this holds, the board waits in its `Drag` state.
    virtual bool IsDragging() const = 0;

    /// The game time at which the current press began.
    virtual double DragStarted() const = 0;
    virtual void SetDragStarted(double time) = 0;
    virtual SwapResult LastSwapResult() const = 0;

    virtual void StartDrag(const Ref<ITile>& fromTile) = 0;

    /// Commits or cancels. It comes with every release, also without a tile and without a drag.
    virtual void EndDrag(const Ref<ITile>& toTile) = 0;
    virtual void OnDrag(const Ref<ITile>& onTile, glm::vec3 worldPosition) = 0;
    virtual DropResult ValidateDragPosition(const Ref<ITile>& targetTile) = 0;

    /// The tile under the dragged shape's pivot.
    virtual Ref<ITile> GetHoverTile() const = 0;

    /// The board's blocks under the shape: at the hover tile with `offset`, or else where it was picked up.
    virtual BlockList GetBlocksUnderShape(bool offset) const = 0;

    /// Where the last drop landed, which is where the groups that it clears leave their power-up.
    virtual SquareBlock GetLastDragTargetBlock() const = 0;
    virtual BlockType GetShapeBlockType() const = 0;

    /// The dragged blocks, in the cells they were picked up from.
    virtual std::span<const SquareBlock> GetShapeBlocks() const = 0;
    virtual bool IsUnderShape(const SquareBlock& block) const = 0;

    /// Its x moves the finger's ray sideways.
    virtual glm::vec2 GetShapeOffset() const = 0;

    /// The blocks whose tiles glimmer.
    virtual std::span<const SquareBlock> GetHighlightBlocks() const = 0;
};

/// A handler that lifts nothing off the board. Ways of playing start from it and override what they use.
class GridDragHandlerBase : public IGridDragHandler {
public:
    double DragStarted() const final { return m_dragStarted; }
    void SetDragStarted(double time) final { m_dragStarted = time; }
    SwapResult LastSwapResult() const override { return SwapResult::ValidPowerUpDrop; }

    void OnDrag(const Ref<ITile>& /*onTile*/, glm::vec3 /*worldPosition*/) override {}
    DropResult ValidateDragPosition(const Ref<ITile>& /*targetTile*/) override { return DropResult::Invalid; }

    Ref<ITile> GetHoverTile() const override { return nullptr; }
    BlockList GetBlocksUnderShape(bool /*offset*/) const override { return {}; }
    SquareBlock GetLastDragTargetBlock() const override { return SquareBlock::Invalid; }
    BlockType GetShapeBlockType() const override { return BlockType::Invalid; }
    std::span<const SquareBlock> GetShapeBlocks() const override { return {}; }
    bool IsUnderShape(const SquareBlock& /*block*/) const override { return false; }
    glm::vec2 GetShapeOffset() const override { return {0.0f, 0.0f}; }
    std::span<const SquareBlock> GetHighlightBlocks() const override { return {}; }

private:
    double m_dragStarted = 0.0;
};

}  // namespace Nalvo::PuzzleCore::Grid
