/*
 * Checks which block types a weighted spawn table hands out, and which cells and colours a planner
 * fills from it. The table is tried directly through fixed rolls and seeded draws, the planner
 * through the queue of blocks it returns for each column. Landed carries a plan out on a copy of
 * the grid, so groups can be measured on the finished board. Pictures list the top row first,
 * while y counts up from the bottom.
 */
#include <limits>

#include <gmock/gmock.h>

#include "Engine/Core/Log.h"
#include "PuzzleCore/Grid/Model/SpawnPlanner.h"
#include "PuzzleCore/Grid/Model/SquareGridHelper.h"
#include "Support/BoardPicture.h"

namespace Nalvo::PuzzleCore::Grid {

namespace {

using enum BlockType;
using Testing::Layers;

/// The board as it will be once a plan has landed on a board that had settled.
BlockGrid Landed(BlockGrid grid, SpawnPlan plan) {
    // The plan is taken by value because a queue can only be read by emptying it. Each block
    // already carries its target cell.
    for (std::queue<SquareBlock>& column : plan) {
        for (; !column.empty(); column.pop()) grid(column.front().X, column.front().Y) = column.front();
    }
    return grid;
}

TEST(SpawnTable, GivesEachRowItsShareOfTheRolls) {
    SquareGridSpawnParameters table({{BlockOne, 2}, {BlockTwo, 0}, {BlockThree, -7}, {Empty, 9}, {BlockFour, 3}});
    std::vector<BlockType> drawn;
    drawn.reserve(5);
    // The shares 2 and 3 add up to 5, so rolls 0 and 1 give BlockOne and 2 to 4 give BlockFour.
    // Zero, negative and Empty rows take no part.
    for (int roll = 0; roll < 5; ++roll) drawn.push_back(table.GetNextSpawnType(nullptr, roll));

    EXPECT_THAT(drawn, testing::ElementsAre(BlockOne, BlockOne, BlockFour, BlockFour, BlockFour));
    EXPECT_EQ(table.DifferentSpawnTypesAmount(), 2);
    // When no row has a share, the last row is the answer; a table without rows gives Empty.
    EXPECT_EQ(SquareGridSpawnParameters({{BlockOne, 0}, {BlockTwo, 0}}).GetNextSpawnType(), BlockTwo);
    EXPECT_EQ(SquareGridSpawnParameters().GetNextSpawnType(), Empty);
}

TEST(SpawnTable, KeepsItsOwnSequenceEvenWithWeightsThatWouldOverflow) {
    constexpr int Huge = std::numeric_limits<int>::max();
    const auto draw = [](bool drawsInBetween) {
        // Three such weights add up to more than an int can hold, yet each type must still turn
        // up.
        SquareGridSpawnParameters table({{BlockOne, Huge}, {BlockTwo, Huge}, {BlockThree, Huge}});
        table.SetSpawnSeed(7);
        std::vector<BlockType> drawn;
        while (drawn.size() < 50) {
            drawn.push_back(table.GetNextSpawnType());
            // This draws from the shared generator, which would shift the table's results if it
            // drew from there too.
            if (drawsInBetween) Random::Range(0, 10);
        }
        return drawn;
    };
    EXPECT_EQ(draw(false), draw(true));
    EXPECT_THAT(draw(false), testing::IsSupersetOf({BlockOne, BlockTwo, BlockThree}));
}

TEST(SpawnTable, FallsBackToItsOwnOrderWhenATypeIsListedTwice) {
    const Engine::LogRecorder log;
    SquareGridSpawnParameters table({{BlockTwo, 1}, {BlockOne, 1}, {BlockTwo, 1}});

    EXPECT_THAT(table.GetPrioritizedSpawnOrder(Layers(".").Base), testing::ElementsAre(BlockTwo, BlockOne, BlockTwo));
    EXPECT_THAT(log.Messages(Engine::LogLevel::Information),
                testing::ElementsAre("Safety limit reached, just returning all available spawn types"));
}

TEST(SpawnPlanner, PlansTheCellsThatWillBeEmptyOnceEverythingHasFallen) {
    SquareGridSpawnParameters table({{BlockOne, 1}});
    const auto plan = SpawnPlanner(Layers("2 . . / . 200 # / . . .").Base, nullptr, {}).MakePlan(table, 1);

    std::vector<std::size_t> lengths;
    for (const auto& column : plan.value()) lengths.push_back(column.size());
    // The 2 falls to the floor and leaves two cells above it. The 200 stays put, so just the cell
    // on top of it counts. The third column is filled both above and below the hidden cell.
    EXPECT_THAT(lengths, testing::ElementsAre(2, 1, 2));
}

TEST(SpawnPlanner, ShapesNewGroupsAsTheSizesAsk) {
    SquareGridSpawnParameters table({{BlockOne, 1}, {BlockTwo, 1}, {BlockThree, 1}});
    for (int seed = 1; seed <= 20; ++seed) {
        const BlockGrid empty = MakeEmptyGrid(5, 5);
        const BlockGrid limited = Landed(empty, *SpawnPlanner(empty, nullptr, {.Limit = 1}).MakePlan(table, seed));
        for (const SquareBlock& block : limited) {
            BlockList group;
            SquareGridHelper::FindConnectedBlocks(block, limited, nullptr, group);
            ASSERT_EQ(group.size(), 1u);
        }

        const BlockGrid gap = Layers("1 . 3 3").Base;
        const auto fill = [&](SpawnShapeSizes sizes) {
            return Landed(gap, *SpawnPlanner(gap, nullptr, sizes).MakePlan(table, seed))(1, 0).Type;
        };
        // A BlockThree in the gap makes a group of 3 and a BlockOne a group of 2. Mid 3 therefore
        // picks BlockThree, Max 2 rules it out in favour of BlockOne, and Min 3 brings it back.
        EXPECT_EQ(fill({.Mid = 3, .Max = 9}), BlockThree);
        EXPECT_EQ(fill({.Mid = 2, .Max = 2}), BlockOne);
        EXPECT_EQ(fill({.Min = 3, .Mid = 8, .Max = 9}), BlockThree);
    }
}

}  // namespace

}  // namespace Nalvo::PuzzleCore::Grid
