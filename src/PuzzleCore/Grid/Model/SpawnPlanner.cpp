/*
 * Plans a refill in two passes over a private copy of the board on which everything has already
 * fallen. The first pass gives each open gap a drawn type, and the second retypes those cells to
 * steer the group sizes and queues them by column. Both passes try a type by writing it into the
 * plan grid and measuring the group that results. The overlay grid is held by pointer and must
 * outlive the planner.
 */
#include "PuzzleCore/Grid/Model/SpawnPlanner.h"

#include <algorithm>

#include "PuzzleCore/Grid/Model/SquareGridHelper.h"

namespace Nalvo::PuzzleCore::Grid {

using SquareGridBlockChecks::IsStaticBlock;
using SquareGridHelper::FindNextBlockFromAbove;
using SquareGridHelper::GetSquareBlock;

namespace {

BlockGrid SimulateCascade(BlockGrid grid) {
    // Filling a gap opens another one higher up, so a column has to be scanned from the bottom. A
    // static block stops the search, and the gaps below it stay.
    for (const auto [x, y] : grid.Cells()) {
        const SquareBlock gap = GetSquareBlock(x, y, grid);
        if (!gap.IsEmpty()) continue;
        const SquareBlock above = FindNextBlockFromAbove(gap, grid);
        if (above.IsValid() && !IsStaticBlock(above.Type)) SquareGridHelper::SwapBlocks(above, gap, grid, false);
    }
    return grid;
}

}  // namespace

SpawnPlanner::SpawnPlanner(const BlockGrid& baseGrid, const BlockGrid* overlayGrid, SpawnShapeSizes sizes)
    : m_settledGrid(SimulateCascade(baseGrid)), m_overlayGrid(overlayGrid), m_sizes(sizes) {}

std::optional<SpawnPlan> SpawnPlanner::MakePlan(SquareGridSpawnParameters& table, int seed) {
    m_spawnOrder = table.GetPrioritizedSpawnOrder(m_settledGrid);
    // Leaves before the seed is set, and guarantees TryTypes a type to fall back on.
    if (m_spawnOrder.empty()) return std::nullopt;
    table.SetSpawnSeed(seed);

    m_planGrid = m_settledGrid;
    for (const auto [x, y] : m_planGrid.Cells()) {
        if (GetSquareBlock(x, y, m_planGrid).IsEmpty() && NeedsBlock(x, y)) FillCell(x, y, table.GetNextSpawnType());
    }

    SpawnPlan plan(static_cast<std::size_t>(m_planGrid.Width()));
    for (int column = 0; column < m_planGrid.Width(); ++column) {
        for (const auto [x, y] : m_planGrid.Column(column)) {
            if (!NeedsBlock(x, y) || m_planGrid(x, y).IsEmpty()) continue;
            // Clumping comes before the push, because the queue takes a copy; later cells write
            // only to themselves, though they can still change this cell's group.
            ClumpCell(x, y);
            plan[static_cast<std::size_t>(x)].push(m_planGrid(x, y));
        }
    }
    return plan;
}

bool SpawnPlanner::NeedsBlock(int x, int y) const {
    const SquareBlock block = GetSquareBlock(x, y, m_settledGrid);
    return block.IsEmpty() && !HasStaticBlockAbove(block);
}

bool SpawnPlanner::HasStaticBlockAbove(const SquareBlock& block) const {
    return IsStaticBlock(FindNextBlockFromAbove(block, m_planGrid).Type);
}

void SpawnPlanner::FillCell(int x, int y, BlockType drawnType) {
    if (m_sizes.Limit > 0) {
        TryTypes(x, y, drawnType, 1, m_sizes.Limit);
    } else {
        Put(x, y, drawnType);
    }
}

void SpawnPlanner::ClumpCell(int x, int y) {
    if (m_sizes.Mid <= 0 || m_sizes.Max <= 0) return;
    const BlockType filledType = m_planGrid(x, y).Type;
    // With Min 2, Mid 4 and Max 6, groups of 4 to 6 are tried first, then 2 to 4. The failed tries
    // have overwritten the cell, hence the Put at the end.
    if (TryTypes(x, y, filledType, m_sizes.Mid, m_sizes.Max)) return;
    if (m_sizes.Min > 0 && TryTypes(x, y, filledType, m_sizes.Min, m_sizes.Mid)) return;
    Put(x, y, filledType);
}

/// Leaves the first type that fits in the cell, or else the last one tried.
bool SpawnPlanner::TryTypes(int x, int y, BlockType firstChoice, int smallestGroup, int largestGroup) {
    const auto fits = [&](BlockType type) {
        Put(x, y, type);
        return SquareGridHelper::FindConnectedBlocks(m_planGrid(x, y), m_planGrid, m_overlayGrid, m_group) &&
               std::ssize(m_group) >= smallestGroup && std::ssize(m_group) <= largestGroup;
    };
    return fits(firstChoice) || std::ranges::any_of(m_spawnOrder, fits);
}

void SpawnPlanner::Put(int x, int y, BlockType type) {
    m_planGrid(x, y) = SquareBlock(x, y, type, 0, 1);
}

}  // namespace Nalvo::PuzzleCore::Grid
