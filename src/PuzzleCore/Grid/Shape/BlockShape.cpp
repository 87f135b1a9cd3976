/*
 * Models a group of blocks being dragged: its cells, the tile it hovers over and the scene object
 * that shows it. SetVisualShape has to come first, since moving, tinting and previewing do nothing
 * without a container. The sorting methods return reordered copies and leave the shape's own list
 * as it is.
 */
#include "PuzzleCore/Grid/Shape/BlockShape.h"

#include <algorithm>

#include "Engine/Rendering/SortingGroup.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Scene/SceneObject.h"
#include "PuzzleCore/Grid/Model/SquareGridHelper.h"
#include "PuzzleCore/Grid/Shape/IDropPreview.h"
#include "PuzzleCore/Grid/Views/MatchableView.h"

namespace Nalvo::PuzzleCore::Grid::Shape {

namespace {

constexpr std::string_view LiftedLayer = "SelectedDragableEntity";
constexpr int LiftedOrderOffset = 999;
constexpr float LiftedDepth = -2.0f;

template <class Kind>
void LiftAll(Engine::SceneObject& container) {
    // Inactive children are included, so parts that are switched on during the drag are lifted
    // already.
    for (const Ref<Kind>& sortable : container.GetComponentsInChildren<Kind>(Engine::Inactive::Include)) {
        sortable->SetSortingLayer(LiftedLayer);
        // Adding an offset keeps the parts in order among themselves: 3 becomes 1002 and 4 becomes
        // 1003. Negative orders stay as they are.
        if (sortable->SortingOrder() >= 0) sortable->SetSortingOrder(sortable->SortingOrder() + LiftedOrderOffset);
    }
}

// Sorts its own copy, and blocks with equal keys keep their order.
BlockList SortedDescending(BlockList blocks, const auto& key) {
    std::ranges::stable_sort(blocks, std::ranges::greater(), key);
    return blocks;
}

}  // namespace

// The pivot tile must not be null. The count reads m_blocks after the move, so the class has to
// declare m_blocks before m_blockCount. Hovering starts at the pivot, so a first SetHoverTile
// there reports no change.
BlockShape::BlockShape(const Ref<ITile>& pivotTile, BlockList blocks, bool countArrayLength)
    : m_hoverTile(pivotTile),
      m_pivotTile(pivotTile),
      m_pivot{pivotTile->X(), pivotTile->Y()},
      m_blocks(std::move(blocks)),
      m_blockCount(SquareGridHelper::GetBlockCount(m_blocks, countArrayLength)) {}

bool BlockShape::Contains(int x, int y) const {
    return std::ranges::find(m_blocks, GridCoordinate{x, y}, &SquareBlock::Cell) != m_blocks.end();
}

bool BlockShape::IsSinglePowerUp() const {
    return m_blocks.size() == 1 && SquareGridBlockChecks::IsPowerUp(m_blocks.front().Type);
}

// Meant for one call per container, as each call adds the order offset again.
void BlockShape::SetVisualShape(const Ref<Engine::SceneObject>& container, glm::vec3 dragOrigin) {
    m_visualShapeContainer = container;
    m_dragOrigin = dragOrigin;
    LiftAll<Engine::SortingGroup>(*container);
    LiftAll<Engine::SpriteRenderer>(*container);
}

void BlockShape::SetVisualShapePosition(glm::vec3 worldPosition) const {
    if (m_visualShapeContainer)
        m_visualShapeContainer->SetPosition({glm::vec2(worldPosition - m_dragOrigin), LiftedDepth});
}

void BlockShape::UpdateShapeColor(SwapResult swapResult) const {
    if (!m_visualShapeContainer) return;
    const bool isValid = swapResult == SwapResult::ValidPowerUpDrop || swapResult == SwapResult::ValidDrop;
    for (const auto& view : m_visualShapeContainer->GetComponentsInChildren<Views::MatchableView>()) {
        if (isValid) {
            view->Highlight(true);
        } else {
            view->Dim();
        }
    }
}

bool BlockShape::SetHoverTile(const Ref<ITile>& onTile, bool isValidDropPosition, bool isTutorialActive) {
    // The tile is stored even when null, so leaving the board and returning to the same tile
    // counts as a change.
    if (std::exchange(m_hoverTile, onTile) == onTile || !onTile) return false;
    if (!IsSinglePowerUp() || !m_visualShapeContainer) return true;

    if (const auto preview = m_visualShapeContainer->GetComponentInChildren<IDropPreview>()) {
        preview->PreviewDropOn(onTile, m_blocks.front().Type, isValidDropPosition, isTutorialActive);
    }
    return true;
}

// Higher means further along the movement, and a delta of 0 counts as negative. For a move of (1,
// 0) the key is X - Y: the block at (3, 2) gets 1 and the one at (2, 2) gets 0, so the first
// leads.
int BlockShape::GetTileCardinalOrder(const SquareBlock& squareBlock, int deltaX, int deltaY) {
    return (deltaX > 0 ? squareBlock.X : -squareBlock.X) + (deltaY > 0 ? squareBlock.Y : -squareBlock.Y);
}

BlockList BlockShape::GetSortedTiles(int deltaX, int deltaY) const {
    return SortedDescending(m_blocks,
                            [=](const SquareBlock& block) { return GetTileCardinalOrder(block, deltaX, deltaY); });
}

// Gives the squared distance, 25 for an offset of (3, 4), which sorts the same without a root.
float BlockShape::GetTileDistanceFrom(int tileX, int tileY, int pivotX, int pivotY) {
    const glm::vec2 offset(tileX - pivotX, tileY - pivotY);
    return glm::dot(offset, offset);
}

BlockList BlockShape::GetSortedTilesByPivot(int pivotX, int pivotY, bool closestFirst) const {
    return SortedDescending(m_blocks, [=](const SquareBlock& block) {
        const float distance = GetTileDistanceFrom(block.X, block.Y, pivotX, pivotY);
        // The sort is descending, so the sign is turned for closest first: 1 and 4 become -1 and
        // -4, and 1 leads.
        return closestFirst ? -distance : distance;
    });
}

}  // namespace Nalvo::PuzzleCore::Grid::Shape
