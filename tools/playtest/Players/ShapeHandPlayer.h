#pragma once

#include "playtest/Players/ModePlayer.h"

namespace Nalvo::Playtest {

/// Plays one shape at a time, without planning the hand: it fills the lines that the goals are on and keeps the free
/// cells together. It uses every full charger, and aims the launcher where a shot takes the most.
class ShapeHandPlayer final : public ModePlayer {
public:
    std::optional<Move> ChooseMove(const Grid::SquareGrid& board) override;
    bool IsBusy(const Grid::SquareGrid& board) override;
    void Report(Json& state) override;
};

}  // namespace Nalvo::Playtest
