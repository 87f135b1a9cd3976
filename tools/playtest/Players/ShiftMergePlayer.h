#pragma once

#include <vector>

#include "playtest/Players/ModePlayer.h"

namespace Nalvo::Playtest {

/// Makes the one drop that does the most for the goals, without thought for what falls afterwards. It combines no
/// power-ups on purpose.
class ShiftMergePlayer final : public ModePlayer {
public:
    std::optional<Move> ChooseMove(const Grid::SquareGrid& board) override;

private:
    /// The drops chosen since the board last changed: the game has refused them.
    std::vector<DragCell> m_refused;
    std::vector<int> m_lastPosition;
};

}  // namespace Nalvo::Playtest
