#pragma once

#include <optional>
#include <queue>
#include <vector>

#include "PuzzleCore/Grid/Model/SquareGridSpawnParameters.h"

namespace Nalvo::PuzzleCore::Grid {

/// The blocks that will refill each column of a board, lowest first.
using SpawnPlan = std::vector<std::queue<SquareBlock>>;

/// The sizes of the groups that new blocks should form. A size of 0 asks for nothing.
struct SpawnShapeSizes {
    int Limit = 0;  ///< no new block joins a larger group, when that can be helped
    int Min = 0;    ///< second choice: groups from Min to Mid
    int Mid = 0;    ///< first choice: groups from Mid to Max
    int Max = 0;
};

/// Chooses the refill of a whole board ahead, so that the new blocks form groups of the wanted sizes once they land.
class SpawnPlanner {
public:
    /// Cells under a block of `overlayGrid` join no group.
    SpawnPlanner(const BlockGrid& baseGrid, const BlockGrid* overlayGrid, SpawnShapeSizes sizes);

    /// None when the table has nothing to draw. The same board and seed give the same draws.
    std::optional<SpawnPlan> MakePlan(SquareGridSpawnParameters& table, int seed);

private:
    bool NeedsBlock(int x, int y) const;
    bool HasStaticBlockAbove(const SquareBlock& block) const;
    void FillCell(int x, int y, BlockType drawnType);
    void ClumpCell(int x, int y);
    bool TryTypes(int x, int y, BlockType firstChoice, int smallestGroup, int largestGroup);
    void Put(int x, int y, BlockType type);

    BlockGrid m_settledGrid;  ///< the board once everything on it has fallen
    BlockGrid m_planGrid;     ///< the same with the planned blocks
    const BlockGrid* m_overlayGrid;
    SpawnShapeSizes m_sizes;
    std::vector<BlockType> m_spawnOrder;
    BlockList m_group;
};

}  // namespace Nalvo::PuzzleCore::Grid
