#pragma once

#include "playtest/Players/ModePlayer.h"

namespace Nalvo::Playtest {

/// Taps the group that does most for the goals while it still sees a way to free a slot, uses every power-up, and gives
/// up when a full storage stands between it and the goals.
class StacksPlayer final : public ModePlayer {
public:
    std::optional<Move> ChooseMove(const Grid::SquareGrid& board) override;
    bool IsBusy(const Grid::SquareGrid& board) override;
    void Report(Json& state) override;
};

}  // namespace Nalvo::Playtest
