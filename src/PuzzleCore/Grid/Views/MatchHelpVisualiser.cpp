/*
 * Asks the move search for the best move on the base and overlay grids and points it out on the
 * tiles. The group at the start of the move shakes toward the other group, and the tiles of both
 * glimmer. The two ends of the move stay in the view's fields after the call. A board without a
 * move leads to a signal and no highlight.
 */
#include "PuzzleCore/Grid/Views/MatchHelpVisualiser.h"

#include "Engine/Scene/SceneObject.h"
#include "PuzzleCore/Grid/IGridDragHandler.h"
#include "PuzzleCore/Grid/Model/SquareGridHelper.h"
#include "PuzzleCore/Grid/MovesSignals.h"
#include "PuzzleCore/Grid/SquareGrid.h"

namespace Nalvo::PuzzleCore::Grid::Views {

void MatchHelpVisualiser::VisualiseBestMatch(const SquareGrid& squareGrid) {
    if (squareGrid.GridDragHandler()->IsDragging()) return;

    const std::optional<MoveHint> hint = MoveSearch::FindBestMove(squareGrid.BaseGrid(), squareGrid.OverlayGrid());
    if (!hint) return Signals::Send(NoValidMovesFoundSignal{});

    m_dragFrom = hint->From;
    m_dragInto = hint->Into;
    const glm::vec3 direction =
        GetCenterPosition(squareGrid, hint->ToGroup) - GetCenterPosition(squareGrid, hint->FromGroup);
    HighlightSquareBlocks(hint->FromGroup, hint->Types, squareGrid, direction);
    HighlightSquareBlocks(hint->ToGroup, hint->Types, squareGrid, std::nullopt);
}

// Cells at x 1 and 3 average to x 2. An empty list returns the zero sum as it is, because its size
// would be the divisor.
glm::vec3 MatchHelpVisualiser::GetCenterPosition(const SquareGrid& grid, const BlockList& blocks) {
    glm::vec3 sum(0.0f);
    for (const SquareBlock& block : blocks) sum += grid.GetTile(block.X, block.Y)->Self()->Position();
    return blocks.empty() ? sum : sum / static_cast<float>(blocks.size());
}

void MatchHelpVisualiser::HighlightSquareBlocks(const BlockList& blocks, std::span<const BlockType> types,
                                                const SquareGrid& grid, std::optional<glm::vec3> direction) {
    for (const SquareBlock& hinted : blocks) {
        const auto [x, y] = hinted.Cell();
        // The hint supplies only the cell. The block is read again from the base grid, so a cell
        // that holds none of the hinted types is passed over.
        const SquareBlock block = SquareGridHelper::GetSquareBlock(x, y, grid.BaseGrid());
        if (!SquareGridHelper::IsBlockOfType(block, types)) continue;

        ITile& tile = *grid.GetTile(x, y);
        if (direction) tile.Shake(*direction);
        tile.SetGlimmer(true, SquareGridHelper::GetConnectedEdges(grid.BaseGrid(), &grid.OverlayGrid(), block, x, y));
    }
}

}  // namespace Nalvo::PuzzleCore::Grid::Views
