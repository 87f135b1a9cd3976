#pragma once

#include <optional>

#include "PuzzleCore/Grid/Model/IGridDragHandler.h"
#include "PuzzleCore/Grid/Shape/BlockShape.h"

namespace Nalvo::PuzzleCore::Grid {
class SquareGrid;
}

namespace Nalvo::PuzzleCore::Merge {

/// What merge and shift-merge share: blocks are lifted off the board and follow the finger, every tile they pass is
/// tried on the board's validate grid, and the release commits through its drag grid. The base grid changes only then.
class ShapeDragHandler : public Grid::GridDragHandlerBase, public Engine::Object {
public:
    bool IsDragging() const final { return m_dragShape.has_value(); }
    Grid::SwapResult LastSwapResult() const final { return m_lastSwapResult; }

    void OnDrag(const Ref<Grid::ITile>& onTile, glm::vec3 worldPosition) final;
    Grid::DropResult ValidateDragPosition(const Ref<Grid::ITile>& targetTile) final;

    Ref<Grid::ITile> GetHoverTile() const final;
    Grid::BlockList GetBlocksUnderShape(bool offset) const final;
    Grid::SquareBlock GetLastDragTargetBlock() const final { return m_lastDragBlockTarget; }
    Grid::BlockType GetShapeBlockType() const final;
    std::span<const Grid::SquareBlock> GetShapeBlocks() const final;
    bool IsUnderShape(const Grid::SquareBlock& block) const final;

protected:
    explicit ShapeDragHandler(const Ref<Grid::IGrid>& grid);

    Grid::SquareGrid& Board() const { return *m_grid; }
    Grid::Shape::BlockShape& DragShape() { return m_dragShape.value(); }

    /// The block under a press that may begin a drag now; invalid otherwise.
    Grid::SquareBlock BlockToPickUp(const Grid::ITile& fromTile) const;
    void ComposeDragShape(const Ref<Grid::ITile>& pivotTile, Grid::BlockList blocks);

    /// Commits the drop when it is valid, and otherwise leaves the board as it was. Says whether it committed.
    bool TryCommit(const Ref<Grid::ITile>& toTile);

    /// Shows the base grid again, without the lifted blocks above it.
    void FinishDrag();

private:
    /// The mode's rule for a drop. It writes the drop into the board's current grid.
    virtual Grid::SwapResult Drop(const Grid::Shape::BlockShape& shape, const Grid::SquareBlock& target,
                                  bool onlyValidate) = 0;

    Grid::DropResult TryDropShape(const Ref<Grid::ITile>& toTile, bool onlyValidate);
    void AddVisual(const Grid::ITile& tile, const Ref<Engine::SceneObject>& container) const;
    Grid::GridCoordinate HoverOffset() const;
    void DropDragShape();

    Ref<Grid::SquareGrid> m_grid;
    std::optional<Grid::Shape::BlockShape> m_dragShape;
    Grid::SwapResult m_lastSwapResult = Grid::SwapResult::ValidPowerUpDrop;
    Grid::SquareBlock m_lastDragBlockTarget;
};

}  // namespace Nalvo::PuzzleCore::Merge
