#pragma once

// What the board asks of the components that draw over it as a whole.

namespace Nalvo::PuzzleCore::Grid {

class SquareGrid;

/// Draws what belongs to the board rather than to one block. The board refreshes it after every refresh of its views.
class IBoardVisualiser {
public:
    virtual ~IBoardVisualiser() = default;

    virtual void UpdateBoard(const SquareGrid& board) = 0;

    /// Forgets what it drew of the level, when the board builds or leaves one. What is drawn afresh on every refresh
    /// needs no forgetting.
    virtual void Clear() {}
};

/// Shows the player what to do after a while of doing nothing.
class IMoveHint {
public:
    virtual ~IMoveHint() = default;

    virtual void VisualiseBestMatch(const SquareGrid& board) = 0;
};

}  // namespace Nalvo::PuzzleCore::Grid
