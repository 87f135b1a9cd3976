#pragma once

#include <limits>

#include "Engine/Core/EnumNames.h"

namespace Nalvo::PuzzleCore::Grid {

/// Everything a cell can hold. Level texts store these numbers. A value need not be a member: merge blocks are none.
enum class BlockType : int {
    Invalid = std::numeric_limits<int>::min(),  ///< the type of a cell outside the board

    // Placeholders. All but the last name what a bonus block does.
    RandomShapeBlocks = -5,  ///< turns the blocks of the shape hand into fendles
    RandomGravity = -4,      ///< lets everything fall once
    RandomBonusBlock = -3,   ///< one of the other four
    RandomPowerUp = -2,      ///< sets off a cross
    RandomBlock = -1,        ///< a colour that is drawn when the block is placed

    Empty = 0,

    // Colours
    BlockOne = 1,
    BlockTwo = 2,
    BlockThree = 3,
    BlockFour = 4,
    BlockFive = 5,
    BlockSix = 6,

    PowerUpOne = 100,     ///< horizontal rocket
    PowerUpTwo = 101,     ///< vertical rocket
    PowerUpThree = 102,   ///< cross
    PowerUpFour = 103,    ///< bomb
    PowerUpFive = 104,    ///< big cross
    PowerUpSix = 105,     ///< big bomb
    PowerUpSeven = 106,   ///< colour bomb
    PowerUpEight = 107,   ///< row charge
    PowerUpNine = 108,    ///< column charge
    PowerUpTen = 109,     ///< square charge
    PowerUpEleven = 110,  ///< three rows
    PowerUpTwelve = 111,  ///< three columns

    BlockerIndestructibleStatic = 200,   ///< wall
    BlockerIndestructibleDynamic = 201,  ///< boulder
    BlockerDestructibleStatic = 300,
    BlockerDestructibleDynamic = 301,
    BlockerDestructibleStaticOverlay = 302,  ///< mist
    HideTile = 404,                          ///< a cell that is no part of the board

    CollectibleIndestructibleDynamic = 500,   ///< egg, collected on the bottom row
    CollectibleIndestructibleStatic = 501,    ///< mailbox
    CollectibleDestructibleDynamicOne = 600,  ///< boxes
    CollectibleDestructibleDynamicTwo = 601,
    CollectibleDestructibleDynamicThree = 603,
    CollectibleDestructibleDynamicOverlay = 604,  ///< firefly
    CollectibleDestructibleOne = 605,             ///< borrins
    CollectibleDestructibleTwo = 606,
    CollectibleDestructibleThree = 607,
    CollectibleDestructibleFour = 608,      ///< borrinlet
    CollectibleMultiDestructibleTwo = 609,  ///< tower, which scatters blocks around itself
    CollectibleMultiDestructibleThree = 610,
    CollectibleDestructible2X2One = 611,  ///< geodes
    CollectibleDestructible2X2Two = 612,
    CollectibleDestructible2X2Three = 613,
    CollectibleSpawnerDestructibleOne = 614,  ///< copter, which drops blocks along a line
    CollectibleDestructibleDynamicHardOne = 700,
    CollectibleDestructibleDynamicHardTwo = 701,
    CollectibleDestructibleDynamicHardThree = 702,

    BonusBlockOne = 800,
    BonusBlockTwo = 801,
    BonusBlockThree = 802,
    BonusBlockFour = 803,
    BonusBlockFive = 804,
    BonusBlockSix = 805,    ///< propeller
    BonusBlockSeven = 806,  ///< firecracker

    MergeBlockFlag = 32768,  ///< a merge block's type is this plus its id in the catalogue
};
NALVO_ENUM_NAMES(BlockType, Invalid, RandomShapeBlocks, RandomGravity, RandomBonusBlock, RandomPowerUp, RandomBlock,
                 Empty, BlockOne, BlockTwo, BlockThree, BlockFour, BlockFive, BlockSix, PowerUpOne, PowerUpTwo,
                 PowerUpThree, PowerUpFour, PowerUpFive, PowerUpSix, PowerUpSeven, PowerUpEight, PowerUpNine,
                 PowerUpTen, PowerUpEleven, PowerUpTwelve, BlockerIndestructibleStatic, BlockerIndestructibleDynamic,
                 BlockerDestructibleStatic, BlockerDestructibleDynamic, BlockerDestructibleStaticOverlay, HideTile,
                 CollectibleIndestructibleDynamic, CollectibleIndestructibleStatic, CollectibleDestructibleDynamicOne,
                 CollectibleDestructibleDynamicTwo, CollectibleDestructibleDynamicThree,
                 CollectibleDestructibleDynamicOverlay, CollectibleDestructibleOne, CollectibleDestructibleTwo,
                 CollectibleDestructibleThree, CollectibleDestructibleFour, CollectibleMultiDestructibleTwo,
                 CollectibleMultiDestructibleThree, CollectibleDestructible2X2One, CollectibleDestructible2X2Two,
                 CollectibleDestructible2X2Three, CollectibleSpawnerDestructibleOne,
                 CollectibleDestructibleDynamicHardOne, CollectibleDestructibleDynamicHardTwo,
                 CollectibleDestructibleDynamicHardThree, BonusBlockOne, BonusBlockTwo, BonusBlockThree, BonusBlockFour,
                 BonusBlockFive, BonusBlockSix, BonusBlockSeven, MergeBlockFlag)

constexpr int ToNumber(BlockType type) {
    return static_cast<int>(type);
}

constexpr BlockType ToBlockType(int number) {
    return static_cast<BlockType>(number);
}

/// The members that the board treats in a way of their own, under the names that players know them by.
namespace Blocks {
inline constexpr BlockType HorizontalRocket = BlockType::PowerUpOne;
inline constexpr BlockType VerticalRocket = BlockType::PowerUpTwo;
inline constexpr BlockType Cross = BlockType::PowerUpThree;
inline constexpr BlockType Bomb = BlockType::PowerUpFour;
inline constexpr BlockType BigCross = BlockType::PowerUpFive;
inline constexpr BlockType BigBomb = BlockType::PowerUpSix;
inline constexpr BlockType ColorBomb = BlockType::PowerUpSeven;
inline constexpr BlockType RowCharge = BlockType::PowerUpEight;
inline constexpr BlockType ColumnCharge = BlockType::PowerUpNine;
inline constexpr BlockType SquareCharge = BlockType::PowerUpTen;
inline constexpr BlockType ThreeRows = BlockType::PowerUpEleven;
inline constexpr BlockType ThreeColumns = BlockType::PowerUpTwelve;
inline constexpr BlockType Wall = BlockType::BlockerIndestructibleStatic;
inline constexpr BlockType Mist = BlockType::BlockerDestructibleStaticOverlay;
inline constexpr BlockType Egg = BlockType::CollectibleIndestructibleDynamic;
inline constexpr BlockType Mailbox = BlockType::CollectibleIndestructibleStatic;
inline constexpr BlockType Firefly = BlockType::CollectibleDestructibleDynamicOverlay;
inline constexpr BlockType Borrinlet = BlockType::CollectibleDestructibleFour;
inline constexpr BlockType Tower = BlockType::CollectibleMultiDestructibleTwo;
inline constexpr BlockType Copter = BlockType::CollectibleSpawnerDestructibleOne;
inline constexpr BlockType Propeller = BlockType::BonusBlockSix;
inline constexpr BlockType Firecracker = BlockType::BonusBlockSeven;
}  // namespace Blocks

/// The two layers of a board. An overlay block lies on top of the base block of its cell and shields it.
inline constexpr int BaseLayer = 0;
inline constexpr int OverlayLayer = 1;

}  // namespace Nalvo::PuzzleCore::Grid
