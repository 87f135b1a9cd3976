#pragma once

#include "playtest/Players/ModePlayer.h"

namespace Nalvo::Playtest {

/// Merges the pair whose landing cell has the most to hit beside it, and deals when no pair is left.
class MergePlayer final : public ModePlayer {
public:
    std::optional<Move> ChooseMove(const Grid::SquareGrid& board) override;
};

}  // namespace Nalvo::Playtest
