#pragma once

#include "PuzzleCore/Grid/Model/BlockType.h"

/// The families of block types. Everything that classifies a cell asks here.
namespace Nalvo::PuzzleCore::Grid::SquareGridBlockChecks {

constexpr bool IsBetween(BlockType type, BlockType first, BlockType last) {
    return type >= first && type <= last;
}

constexpr bool IsOneOf(BlockType type, auto... members) {
    return ((type == members) || ...);
}

constexpr bool IsMatchable(BlockType type) {
    return type == BlockType::RandomBlock || IsBetween(type, BlockType::BlockOne, BlockType::BlockSix);
}

constexpr bool IsPowerUp(BlockType type) {
    return IsBetween(type, BlockType::PowerUpOne, BlockType::PowerUpTwelve);
}

constexpr bool IsRocket(BlockType type) {
    return IsOneOf(type, Blocks::HorizontalRocket, Blocks::VerticalRocket);
}

/// Whether the merge bit is set, as it also is in the negative placeholders.
constexpr bool IsMergeBlock(BlockType type) {
    return (ToNumber(type) & ToNumber(BlockType::MergeBlockFlag)) != 0;
}

constexpr bool IsDraggable(BlockType type) {
    return IsMatchable(type) || IsPowerUp(type);
}

/// Whether another block may be moved into a cell that holds this type.
constexpr bool AllowSwapping(BlockType type) {
    return type == BlockType::Empty || IsDraggable(type) || IsMergeBlock(type);
}

/// The three colours that are fendles in the shape hand, where the first colour is a plain brick.
constexpr bool IsTetrisFendle(BlockType type) {
    return IsBetween(type, BlockType::BlockTwo, BlockType::BlockFour);
}

constexpr bool IsBlocker(BlockType type) {
    return IsOneOf(type, Blocks::Wall, BlockType::BlockerIndestructibleDynamic, BlockType::BlockerDestructibleStatic,
                   BlockType::BlockerDestructibleDynamic, BlockType::HideTile);
}

/// Only the head of each goal family counts, not its tougher stages.
constexpr bool IsCollectible(BlockType type) {
    return IsOneOf(type, Blocks::Egg, Blocks::Mailbox, BlockType::CollectibleDestructibleDynamicOne,
                   BlockType::CollectibleDestructibleOne, Blocks::Borrinlet, BlockType::CollectibleDestructible2X2One,
                   BlockType::CollectibleDestructibleDynamicHardOne);
}

constexpr bool IsBonusBlock(BlockType type) {
    return IsBetween(type, BlockType::BonusBlockOne, BlockType::BonusBlockSeven);
}

/// Whether gravity leaves it where it is.
constexpr bool IsStaticBlock(BlockType type) {
    return IsOneOf(type, BlockType::Empty, Blocks::Wall, BlockType::BlockerDestructibleStatic, BlockType::HideTile,
                   Blocks::Mailbox);
}

constexpr bool IsTwoByTwo(BlockType type) {
    return IsBetween(type, BlockType::CollectibleDestructible2X2One, BlockType::CollectibleDestructible2X2Three);
}

/// The borrins, which a line clear spares while they stand between two protectors.
constexpr bool IsProtectableBlock(BlockType type) {
    return IsBetween(type, BlockType::CollectibleDestructibleOne, BlockType::CollectibleSpawnerDestructibleOne);
}

/// The boxes.
constexpr bool CanProtect(BlockType type) {
    return IsOneOf(type, BlockType::CollectibleDestructibleDynamicOne, BlockType::CollectibleDestructibleDynamicTwo,
                   BlockType::CollectibleDestructibleDynamicThree);
}

/// Whether a power-up that reaches it takes it away.
constexpr bool IsRemovable(BlockType type) {
    return IsMatchable(type) || CanProtect(type) || IsProtectableBlock(type) || IsBonusBlock(type) ||
           IsOneOf(type, BlockType::BlockerDestructibleStatic, BlockType::BlockerDestructibleDynamic,
                   Blocks::Mailbox) ||
           IsBetween(type, BlockType::CollectibleDestructibleDynamicHardOne,
                     BlockType::CollectibleDestructibleDynamicHardThree);
}

/// Whether a match beside it hits it.
constexpr bool CanMatchDamage(BlockType type) {
    return CanProtect(type) || IsOneOf(type, Blocks::Mist, Blocks::Mailbox);
}

/// Whether it fills its cell for a line or square clear.
constexpr bool CountAsTetrisCollapsable(BlockType type) {
    return IsRemovable(type) || IsOneOf(type, Blocks::Mist, BlockType::HideTile, Blocks::Egg);
}

constexpr int GetBlockLayer(BlockType type) {
    return IsOneOf(type, Blocks::Mist, Blocks::Firefly) ? OverlayLayer : BaseLayer;
}

/// The head of a type's goal family: the stage that its goal counts.
constexpr BlockType GetGoalType(BlockType type) {
    using enum BlockType;
    switch (type) {
        case CollectibleDestructibleDynamicTwo:
        case CollectibleDestructibleDynamicThree: return CollectibleDestructibleDynamicOne;
        case CollectibleDestructibleTwo:
        case CollectibleDestructibleThree: return CollectibleDestructibleOne;
        case CollectibleMultiDestructibleTwo:
        case CollectibleMultiDestructibleThree:
        case CollectibleSpawnerDestructibleOne: return CollectibleDestructibleFour;
        case CollectibleDestructible2X2Two:
        case CollectibleDestructible2X2Three: return CollectibleDestructible2X2One;
        case CollectibleDestructibleDynamicHardTwo:
        case CollectibleDestructibleDynamicHardThree: return CollectibleDestructibleDynamicHardOne;
        default: return type;
    }
}

/// Whether the number stands for something that a cell can hold.
constexpr bool IsKnownBlock(BlockType type) {
    const bool isInMergeRange = ToNumber(type) / ToNumber(BlockType::MergeBlockFlag) == 1;
    return isInMergeRange || IsDraggable(type) || IsBlocker(type) || CountAsTetrisCollapsable(type) ||
           IsOneOf(type, BlockType::Empty, Blocks::Firefly);
}

}  // namespace Nalvo::PuzzleCore::Grid::SquareGridBlockChecks
