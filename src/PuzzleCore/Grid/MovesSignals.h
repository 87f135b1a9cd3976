#pragma once

#include "Puzzle/Utils/Signals.h"

namespace Nalvo::PuzzleCore::Grid {

/// The moves limit was set, a move was used, or moves were added.
struct MovesChangedSignal : ISignal {
    MovesChangedSignal(int movesLeft, bool lowMovesWarning) : LowMovesWarning(lowMovesWarning), MovesLeft(movesLeft) {}

    bool LowMovesWarning;
    int MovesLeft;
};

/// The move hint found nothing to play, so the board needs reshuffling.
struct NoValidMovesFoundSignal : ISignal {};

}  // namespace Nalvo::PuzzleCore::Grid
