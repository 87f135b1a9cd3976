#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "PuzzleCore/Grid/Levels/SquareGridData.h"
#include "PuzzleCore/Grid/Model/GoalType.h"
#include "PuzzleCore/Grid/Model/SquareGridSpawnParameters.h"

namespace Nalvo::PuzzleCore::Grid {

struct SquareGridGoalData {
    Grid::GoalType GoalType = Grid::GoalType::None;
    int CollectAmount = 0;
};

/// One level, as its text describes it. The keys of the text are the names of these fields.
struct SquareGridLevelData {
    static constexpr std::size_t GoalSlots = 4;
    static constexpr std::size_t SpawnSlots = 5;

    /// An absent key leaves its field empty and an unknown key is ignored. A text that is not JSON, or has a value of
    /// the wrong kind, raises an error.
    static SquareGridLevelData Parse(std::string_view text);

    /// The first five colours with equal weights.
    static SpawnTable GetDefaultSpawnParameters();

    /// Whether it has goals, a spawn table, and one base entry for each cell.
    bool IsValid() const;

    /// Fills in missing goals with blank ones and a missing spawn table with the default, and says whether it did.
    bool TryFixGridData();

    /// Turns the numbers that stand for no block into `Empty`, and says whether there were any.
    bool TryFixUnknownBlocks();

    /// A layer as the board starts with it. Ids count through the cells of the base layer and then of the overlay.
    BlockGrid GetSquareBlockGrid(int layer) const;
    int GetDifficulty() const { return Grid.Difficulty; }

    // For writing levels. Goals and spawn rows that do not fill their slots exactly are first replaced.
    void SetGoalType(int goalIndex, GoalType goalType);
    void SetCollectAmount(int goalIndex, int collectAmount);
    void SetSpawnWeightType(int spawnWeightIndex, BlockType newBlockType);
    void SetSpawnWeight(int spawnWeightIndex, int newWeight);
    void SetMovesAmount(int movesAmount);
    void SetDifficulty(int difficulty);
    void SetOverrideRulesIndex(int index) { RuleIndex = index; }

    int RuleIndex = 0;
    std::string LevelAssetName;
    std::vector<SquareGridGoalData> Goals;
    SquareGridData Grid;
    SpawnTable SpawnParameters;

private:
    SquareGridGoalData& GoalSlot(int goalIndex);
    SpawnParameter& SpawnSlot(int spawnWeightIndex);
};

}  // namespace Nalvo::PuzzleCore::Grid
