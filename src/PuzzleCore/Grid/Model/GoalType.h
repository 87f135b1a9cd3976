/*
 * Names the goal numbers and turns a goal into the block type it counts, by passing the number
 * through or by picking a type by name.
 */
#pragma once

#include "PuzzleCore/Grid/Model/BlockType.h"

namespace Nalvo::PuzzleCore::Grid {

/// The kinds of goal, as level texts number them.
enum class GoalType : int {
    // Lower end of the run up to `CollectBlockSix` that the conversion passes through by number,
    // so any value added inside that run is passed through too.
    CollectAnyBlock = -1,
    None = 0,
    CollectBlockOne = 1,
    CollectBlockTwo = 2,
    CollectBlockThree = 3,
    CollectBlockFour = 4,
    CollectBlockFive = 5,
    CollectBlockSix = 6,
    BlockerDestructibleStaticOverlay = 302,
    CollectibleIndestructibleDynamic = 500,
    CollectibleIndestructibleStatic = 501,
    CollectibleDestructibleDynamic = 600,
    CollectibleDestructible = 601,
    CollectibleDestructibleSmall = 602,
    CollectibleDestructible2X2 = 603,
    CollectibleDestructibleDynamicHard = 700,
};

/// The block type that a goal counts; `Empty` for `None` and for a number that is no goal.
constexpr BlockType ConvertGoalTypeToBlockType(GoalType goalType) {
    using enum GoalType;
    const BlockType sameNumber = ToBlockType(static_cast<int>(goalType));
    switch (goalType) {
        // These three goals name their block type outright, so their own numbers play no part in
        // the result.
        case CollectibleDestructible: return BlockType::CollectibleDestructibleOne;
        case CollectibleDestructibleSmall: return BlockType::CollectibleDestructibleFour;
        case CollectibleDestructible2X2: return BlockType::CollectibleDestructible2X2One;
        case BlockerDestructibleStaticOverlay:
        case CollectibleIndestructibleDynamic:
        case CollectibleIndestructibleStatic:
        case CollectibleDestructibleDynamic:
        case CollectibleDestructibleDynamicHard: return sameNumber;
        // Goal 3 becomes the block type numbered 3, while an unlisted 7 or 400 falls outside the
        // run and gives `Empty`.
        default: return goalType >= CollectAnyBlock && goalType <= CollectBlockSix ? sameNumber : BlockType::Empty;
    }
}

}  // namespace Nalvo::PuzzleCore::Grid
