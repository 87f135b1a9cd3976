#pragma once

#include <glm/glm.hpp>

#include "PuzzleCore/Grid/Model/IGridDragHandler.h"

namespace Nalvo::PuzzleCore::Grid::Shape {

/// Blocks of the board that move as one, held by a pivot tile, with the picture of them that follows the finger.
class BlockShape {
public:
    /// Higher for a block that is further ahead in the direction of a move.
    static int GetTileCardinalOrder(const SquareBlock& squareBlock, int deltaX, int deltaY);

    /// The square of the distance.
    static float GetTileDistanceFrom(int tileX, int tileY, int pivotX, int pivotY);

    /// With `countArrayLength` each block counts 1 toward `BlockCount`, otherwise its value.
    BlockShape(const Ref<ITile>& pivotTile, BlockList blocks, bool countArrayLength);

    const Ref<ITile>& HoverTile() const { return m_hoverTile; }
    const Ref<ITile>& PivotTile() const { return m_pivotTile; }
    int PivotX() const { return m_pivot.x; }
    int PivotY() const { return m_pivot.y; }
    const BlockList& Blocks() const { return m_blocks; }
    int BlockCount() const { return m_blockCount; }
    const Ref<Engine::SceneObject>& VisualShapeContainer() const { return m_visualShapeContainer; }

    bool Contains(int x, int y) const;

    /// Whether it is one power-up and nothing else.
    bool IsSinglePowerUp() const;

    /// Takes the picture and lifts it above the board. The finger holds it at `dragOrigin`.
    void SetVisualShape(const Ref<Engine::SceneObject>& container, glm::vec3 dragOrigin);
    void SetVisualShapePosition(glm::vec3 worldPosition) const;

    /// Lights the picture for a drop that would be valid, and dims it otherwise.
    void UpdateShapeColor(SwapResult swapResult) const;

    /// Says whether the shape has come over another tile. A lone power-up then previews its blast there.
    bool SetHoverTile(const Ref<ITile>& onTile, bool isValidDropPosition, bool isTutorialActive);

    /// The blocks, those furthest ahead in the direction of a move first.
    BlockList GetSortedTiles(int deltaX, int deltaY) const;
    BlockList GetSortedTilesByPivot(int pivotX, int pivotY, bool closestFirst) const;

private:
    Ref<ITile> m_hoverTile;
    Ref<ITile> m_pivotTile;
    GridCoordinate m_pivot;
    BlockList m_blocks;
    Ref<Engine::SceneObject> m_visualShapeContainer;
    int m_blockCount;
    glm::vec3 m_dragOrigin{0.0f};
};

}  // namespace Nalvo::PuzzleCore::Grid::Shape
