#pragma once

#include "Puzzle/Utils/Signals.h"
#include "PuzzleCore/Grid/Model/BlockType.h"

namespace Nalvo::PuzzleCore::Grid {

/// The stacks storage collected a stack.
struct BlocksCollectedSignal : ISignal {
    BlocksCollectedSignal(Grid::BlockType blockType, int blockAmount)
        : BlockType(blockType), BlockAmount(blockAmount) {}

    Grid::BlockType BlockType;
    int BlockAmount;
};

/// A bonus block's action that is carried out away from the board.
struct BonusBlockActionSignal : ISignal {
    explicit BonusBlockActionSignal(BlockType bonusBlockAction) : BonusBlockAction(bonusBlockAction) {}

    BlockType BonusBlockAction;
};

/// `Default` is the steps of a level; the others are shown once, when their situation first comes up.
enum class TutorialType { Default, Vangle, LowMovesAmount };
NALVO_ENUM_NAMES(TutorialType, Default, Vangle, LowMovesAmount)

/// A situation has come up that the player may need explained.
struct DynamicTutorialSignal : ISignal {
    explicit DynamicTutorialSignal(Grid::TutorialType tutorialType) : TutorialType(tutorialType) {}

    Grid::TutorialType TutorialType;
};

}  // namespace Nalvo::PuzzleCore::Grid
