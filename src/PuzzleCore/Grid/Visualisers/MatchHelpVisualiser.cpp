/*
 * Highlights the best move and can later play it through simulated touch. The highlighting call
 * stores the move's two cells, and the simulation reads them back and projects their world
 * positions to screen points for a tap or a drag. A hint therefore has to be found before a move
 * can be played. What is played is the stored move, not the result of a new search.
 */
#include "PuzzleCore/Grid/Visualisers/MatchHelpVisualiser.h"

#include "Engine/Rendering/Camera.h"
#include "Engine/Scene/Fields.h"
#include "Engine/UI/Documents/UIDocument.h"
#include "Puzzle/MockUtils/MockPlayer.h"
#include "Puzzle/MockUtils/MockTouch.h"
#include "Puzzle/Popup/Popup.h"
#include "Puzzle/Popup/PopupHandler.h"
#include "PuzzleCore/Grid/Model/IGridDragHandler.h"
#include "PuzzleCore/Grid/Model/SquareGridHelper.h"
#include "PuzzleCore/Grid/MovesSignals.h"
#include "PuzzleCore/Grid/SquareGrid.h"

namespace Nalvo::PuzzleCore::Grid {

void MatchHelpVisualiser::Describe(Engine::Fields& fields) {
    fields("camera", m_camera);
    fields("rules", m_rules);
    fields("botDragDuration", m_botDragDuration);
}

void MatchHelpVisualiser::VisualiseBestMatch(const SquareGrid& squareGrid) {
    // Leaving before the search keeps the stored cells and the highlights as they are while the
    // player holds a block.
    if (squareGrid.GridDragHandler()->IsDragging()) return;

    const std::optional<MoveHint> hint = MoveSearch::FindBestMove(squareGrid.BaseGrid(), squareGrid.OverlayGrid());
    if (!hint) return Signals::Send(NoValidMovesFoundSignal{});

    m_dragFromX = hint->From.x;
    m_dragFromY = hint->From.y;
    m_dragIntoX = hint->Into.x;
    m_dragIntoY = hint->Into.y;
    // Points from the centre of the first group to that of the second and is not normalised:
    // centres at x 1 and x 3 give a direction of 2 along x.
    const glm::vec3 direction =
        GetCenterPosition(squareGrid, hint->ToGroup) - GetCenterPosition(squareGrid, hint->FromGroup);
    HighlightSquareBlocks(hint->FromGroup, hint->Types, squareGrid, direction);
    HighlightSquareBlocks(hint->ToGroup, hint->Types, squareGrid, std::nullopt);
}

Task<> MatchHelpVisualiser::SimulateDragAsync(Ref<SquareGrid> squareGrid, bool doTap) {
    using namespace Puzzle::MockUtils;
    const Ref<Puzzle::Popup::PopupHandler> popups = Puzzle::Popup::PopupHandler::Instance();
    // The panel is searched for on each call until one is found, and is then kept.
    if (!m_debugPanel) m_debugPanel = MockPlayer::FindDebugPanel();
    if ((popups && popups->Peek().Instance) || (m_debugPanel && MockPlayer::GetDebugRoot(*m_debugPanel)->IsVisible())) {
        co_return;
    }

    const Ref<ITile> from = squareGrid->GetTile(m_dragFromX, m_dragFromY);
    const Ref<ITile> into = squareGrid->GetTile(m_dragIntoX, m_dragIntoY);
    // A null tile or camera ends the task before any touch is sent.
    if (!from || !into || !m_camera) co_return;

    // The cells add the finger offsets to where the touch is, so the touch ends that much short of its aim.
    const glm::vec3 fingerOffset(m_rules->GetFloatRuleValue(Rules::RuleNames::FingerHorizontalOffset),
                                 m_rules->GetFloatRuleValue(Rules::RuleNames::FingerVerticalOffset), 0.0f);
    const glm::vec2 start = m_camera->WorldToScreenPoint(from->Self()->Position());
    // The offset is taken off in world units, before the projection. For a target at x 4 and a
    // horizontal offset of 0.5, the touch ends at 3.5, and the cells' own offset brings it back to
    // 4. The start is not shifted.
    const glm::vec2 end = m_camera->WorldToScreenPoint(into->Self()->Position() - fingerOffset);
    // A tap uses only the start point, so it touches the cell the move begins from.
    if (doTap) {
        co_await MockTouch::Instance()->TapAsync(start, 0.0f, 1);
    } else {
        co_await MockTouch::Instance()->DragAndDropAsync(start, end, m_botDragDuration, 1);
    }
}

glm::vec3 MatchHelpVisualiser::GetCenterPosition(const SquareGrid& grid, const BlockList& blocks) {
    glm::vec3 sum(0.0f);
    for (const SquareBlock& block : blocks) sum += grid.GetTile(block.X, block.Y)->Self()->Position();
    // An empty list skips the division, which would otherwise be by zero.
    return blocks.empty() ? sum : sum / static_cast<float>(blocks.size());
}

// With a direction the tiles shake and glimmer; without one they only glimmer. This is how the
// group that should move is told apart from the one it moves toward.
void MatchHelpVisualiser::HighlightSquareBlocks(const BlockList& blocks, std::span<const BlockType> types,
                                                const SquareGrid& grid, std::optional<glm::vec3> direction) {
    for (const SquareBlock& hinted : blocks) {
        const auto [x, y] = hinted.Cell();
        // The hinted block gives just the coordinates. Type and edges come from the block that the
        // base grid holds in that cell.
        const SquareBlock block = SquareGridHelper::GetSquareBlock(x, y, grid.BaseGrid());
        if (!SquareGridHelper::IsBlockOfType(block, types)) continue;

        ITile& tile = *grid.GetTile(x, y);
        if (direction) tile.Shake(*direction);
        tile.SetGlimmer(true, SquareGridHelper::GetConnectedEdges(grid.BaseGrid(), &grid.OverlayGrid(), block, x, y));
    }
}

}  // namespace Nalvo::PuzzleCore::Grid
