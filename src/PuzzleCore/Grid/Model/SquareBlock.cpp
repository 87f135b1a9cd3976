/*
 * Holds the parts of a block that need more than its header: the table of display names, the
 * growth of its value and its text form. The value saturates, so that merging many blocks cannot
 * wrap it round to a negative count.
 */
#include "PuzzleCore/Grid/Model/SquareBlock.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Numbers.h"

namespace Nalvo::PuzzleCore::Grid {

// Not every type has an entry: BlockSix and PowerUpTwelve, for instance, have none, so a lookup
// must allow for a missing name.
const Engine::OrderedMap<BlockType, std::string_view> SquareBlock::BlockNames = {
    {BlockType::Invalid, "Invalid"},
    {BlockType::RandomPowerUp, "Random PowerUp"},
    {BlockType::RandomBlock, "Random Block"},
    {BlockType::Empty, "Empty"},
    {BlockType::BlockOne, "Red"},
    {BlockType::BlockTwo, "Blue"},
    {BlockType::BlockThree, "Green"},
    {BlockType::BlockFour, "Orange"},
    {BlockType::BlockFive, "Purple"},
    {BlockType::PowerUpOne, "Horizontal Rocket"},
    {BlockType::PowerUpTwo, "Vertical Rocket"},
    {BlockType::PowerUpThree, "Cross"},
    {BlockType::PowerUpFour, "Bomb"},
    {BlockType::PowerUpFive, "Big Cross"},
    {BlockType::PowerUpSix, "Big Bomb"},
    {BlockType::PowerUpSeven, "Propeller"},
    {BlockType::BlockerIndestructibleStatic, "Wall"},
    {BlockType::BlockerIndestructibleDynamic, "Stone"},
    {BlockType::BlockerDestructibleStatic, "Static Destructible"},
    {BlockType::BlockerDestructibleDynamic, "Dynamic Destructible"},
    {BlockType::BlockerDestructibleStaticOverlay, "Mist"},
    {BlockType::HideTile, "Hide"},
    {BlockType::CollectibleIndestructibleDynamic, "Egg"},
    {BlockType::CollectibleIndestructibleStatic, "Mailbox"},
    {BlockType::CollectibleDestructibleDynamicOne, "Box 1HP"},
    {BlockType::CollectibleDestructibleDynamicTwo, "Box 2HP"},
    {BlockType::CollectibleDestructibleDynamicThree, "Box 3HP"},
    {BlockType::CollectibleDestructibleDynamicOverlay, "Firefly"},
    {BlockType::CollectibleDestructibleDynamicHardOne, "Stone 1HP"},
    {BlockType::CollectibleDestructibleDynamicHardTwo, "Stone 2HP"},
    {BlockType::CollectibleDestructibleDynamicHardThree, "Stone 3HP"},
};

void SquareBlock::AddValue(int amount) {
    // A value one below the largest int stays at that largest int when 5 is added.
    Value = Engine::AddSaturating(Value, amount);
}

std::string SquareBlock::ToString() const {
    // The type appears twice, the second time as its number. Value is left out, so blocks that
    // differ only in it print alike.
    return Format("({0}, {1}) {2}({3}) {4}", X, Y, Type, ToNumber(Type), Id);
}

}  // namespace Nalvo::PuzzleCore::Grid
