/*
 * Repairs, converts and edits a level once it is parsed. TryFixGridData mends only goals and spawn
 * rows, so a board with the wrong number of cells stays invalid after it. GetSquareBlockGrid makes
 * blocks out of the stored types, and the goal and spawn setters reach their rows through GoalSlot
 * and SpawnSlot, which first bring the lists to their fixed length.
 */
#include "PuzzleCore/Grid/Levels/SquareGridLevelData.h"

#include <algorithm>

#include "PuzzleCore/Grid/Model/SquareGridBlockChecks.h"

namespace Nalvo::PuzzleCore::Grid {

namespace {

constexpr int DefaultSpawnWeight = 100;

// Returns true when it cleared the type, so that callers can gather the results with |=. That
// operator does not short-circuit, so clearing goes on after the first find.
bool TryClear(BlockType& type, bool isKnown) {
    if (!isKnown) type = BlockType::Empty;
    return !isKnown;
}

}  // namespace

SpawnTable SquareGridLevelData::GetDefaultSpawnParameters() {
    SpawnTable table;
    for (int color = 1; table.size() < SpawnSlots; ++color) table.push_back({ToBlockType(color), DefaultSpawnWeight});
    return table;
}

bool SquareGridLevelData::IsValid() const {
    return !Goals.empty() && !SpawnParameters.empty() && Grid.IsValid();
}

bool SquareGridLevelData::TryFixGridData() {
    const bool lacksSomething = Goals.empty() || SpawnParameters.empty();
    if (Goals.empty()) Goals.resize(GoalSlots);
    if (SpawnParameters.empty()) SpawnParameters = GetDefaultSpawnParameters();
    return lacksSomething;
}

bool SquareGridLevelData::TryFixUnknownBlocks() {
    using SquareGridBlockChecks::IsKnownBlock;
    bool foundAny = false;
    for (std::vector<BlockType>* layer : {&Grid.GridBlocks, &Grid.OverlayGridBlocks}) {
        // A negative cell is a known way to write an empty one.
        for (BlockType& type : *layer) foundAny |= TryClear(type, type < BlockType::Empty || IsKnownBlock(type));
    }
    // Negative types get no exemption here, unlike in the cells: IsKnownBlock alone decides.
    for (SpawnParameter& row : SpawnParameters) foundAny |= TryClear(row.SpawnType, IsKnownBlock(row.SpawnType));
    return foundAny;
}

BlockGrid SquareGridLevelData::GetSquareBlockGrid(int layer) const {
    BlockGrid grid(Grid.GridWidth, Grid.GridHeight);
    // Starting at layer times cell count keeps ids distinct across layers: on a 9 by 9 board the
    // base has 0 to 80 and the overlay 81 to 161.
    int id = layer * grid.CellCount();
    for (const auto [x, y] : grid.Cells()) {
        // The max turns negative placeholders into Empty, including the RandomBlock that
        // GetBlockType gives when it has no cell to read.
        grid(x, y) = SquareBlock(x, y, std::max(Grid.GetBlockType(x, y, layer), BlockType::Empty), id++, 1);
    }
    return grid;
}

void SquareGridLevelData::SetGoalType(int goalIndex, GoalType goalType) {
    GoalSlot(goalIndex).GoalType = goalType;
}

void SquareGridLevelData::SetCollectAmount(int goalIndex, int collectAmount) {
    GoalSlot(goalIndex).CollectAmount = collectAmount;
}

void SquareGridLevelData::SetSpawnWeightType(int spawnWeightIndex, BlockType newBlockType) {
    SpawnSlot(spawnWeightIndex).SpawnType = newBlockType;
}

void SquareGridLevelData::SetSpawnWeight(int spawnWeightIndex, int newWeight) {
    SpawnSlot(spawnWeightIndex).SpawnWeight = newWeight;
}

void SquareGridLevelData::SetMovesAmount(int movesAmount) {
    // Without a valid board the call does nothing.
    if (Grid.IsValid()) Grid.MovesAmount = movesAmount;
}

void SquareGridLevelData::SetDifficulty(int difficulty) {
    if (Grid.IsValid()) Grid.Difficulty = difficulty;
}

SquareGridGoalData& SquareGridLevelData::GoalSlot(int goalIndex) {
    // A list of 3 goals is discarded whole, not padded to 4. An index outside the slots then makes
    // at() throw, after the list has been replaced.
    if (Goals.size() != GoalSlots) Goals.assign(GoalSlots, {});
    return Goals.at(static_cast<std::size_t>(goalIndex));
}

SpawnParameter& SquareGridLevelData::SpawnSlot(int spawnWeightIndex) {
    if (SpawnParameters.size() != SpawnSlots) SpawnParameters = GetDefaultSpawnParameters();
    return SpawnParameters.at(static_cast<std::size_t>(spawnWeightIndex));
}

}  // namespace Nalvo::PuzzleCore::Grid
