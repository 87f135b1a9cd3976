#pragma once

#include <optional>
#include <span>

#include <glm/glm.hpp>

#include "Engine/Scene/Component.h"
#include "Engine/Tasks/Task.h"
#include "PuzzleCore/Grid/BoardVisualisers.h"
#include "PuzzleCore/Grid/Model/MoveSearch.h"

namespace Nalvo::Engine {
class Camera;
class UIDocument;
}  // namespace Nalvo::Engine

namespace Nalvo::PuzzleCore::Rules {
class GameRules;
}

namespace Nalvo::PuzzleCore::Grid {

class SquareGrid;

/// Hints at the best move when the player has been idle: the cells to move nudge toward where they should go, and all
/// that take part glimmer, until the board next resets or refreshes them.
class MatchHelpVisualiser final : public Engine::Component, public IMoveHint {
public:
    void Describe(Engine::Fields& fields) override;

    /// Does nothing during a drag. On a board without a move it sends `NoValidMovesFoundSignal`.
    void VisualiseBestMatch(const SquareGrid& squareGrid) override;

    /// Plays the last hinted move with simulated touches, unless a popup or the debug panel is open.
    Task<> SimulateDragAsync(Ref<SquareGrid> squareGrid, bool doTap);

private:
    /// The mean position of the blocks' cells; the world's origin for none.
    static glm::vec3 GetCenterPosition(const SquareGrid& grid, const BlockList& blocks);
    /// Marks those of the blocks' cells that hold one of the types now.
    static void HighlightSquareBlocks(const BlockList& blocks, std::span<const BlockType> types, const SquareGrid& grid,
                                      std::optional<glm::vec3> direction);

    // Only for playing the hint
    Ref<Engine::Camera> m_camera;
    Ref<Rules::GameRules> m_rules;
    float m_botDragDuration = 2.0f;

    // The cells of the last hinted move; -1 before the first.
    int m_dragFromX = -1;
    int m_dragFromY = -1;
    int m_dragIntoX = -1;
    int m_dragIntoY = -1;

    Ref<Engine::UIDocument> m_debugPanel;  ///< found when the bot first plays
};

}  // namespace Nalvo::PuzzleCore::Grid
