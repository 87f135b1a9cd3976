/*
 * Refills the board from a plan with one queue of blocks for each column. TrySpawn releases from
 * the current plan first, and makes a new one when there is none or when an open column has
 * nothing queued. Blocks pushed for the start of the level go ahead of planned ones. A validating
 * call follows the same path but places nothing and takes nothing from a queue.
 */
#include "PuzzleCore/Grid/Spawning/SquareGridPredictiveSpawner.h"

#include <algorithm>

#include "Engine/Core/Numbers.h"
#include "Engine/Scene/World.h"
#include "PuzzleCore/Grid/SquareGrid.h"

namespace Nalvo::PuzzleCore::Grid {

Ref<ISquareGridSpawner> SquareGridPredictiveSpawner::AddTo(Engine::SceneObject& board) {
    return Engine::CreateObject("Spawner", &board)->AddComponent<SquareGridPredictiveSpawner>();
}

void SquareGridPredictiveSpawner::SetSpawnParameters(const SpawnTable& spawnParameters, int seed) {
    ColumnSpawner::SetSpawnParameters(spawnParameters, seed);
    // Keeps the seed as given, even 0, while the base class gives its table a fresh one in that
    // case. The old plan and the level start blocks are dropped with the old table, so
    // PushToSpawnQueue has to be called after this method.
    m_currentSeed = seed;
    m_spawnQueues.reset();
    m_levelStartSpawnQueue.clear();
}

void SquareGridPredictiveSpawner::PushToSpawnQueue(std::span<const BlockType> blocks) {
    m_levelStartSpawnQueue.assign(blocks.begin(), blocks.end());
}

bool SquareGridPredictiveSpawner::TrySpawn(SquareGrid& squareGrid, bool onlyValidate) {
    if (m_spawnQueues) {
        // Release drops a plan whose queues are all empty, which is why m_spawnQueues is tested
        // again below before it is read. Such a call ends with false, and the next one makes a new
        // plan.
        if (Release(squareGrid, onlyValidate)) return true;
        // Blocks that wait for a column which has filled up otherwise must not keep the other columns empty.
        if (!m_spawnQueues || !HasUnplannedOpening(squareGrid)) return false;
    }

    std::optional<SpawnPlan> plan = MakePlan(squareGrid);
    if (!plan) return false;
    // Columns that still have blocks waiting keep them, and the new plan serves only the rest: old
    // queues [A], [] and new queues [B], [C] become [A], [C].
    for (std::size_t column = 0; m_spawnQueues && column < plan->size(); ++column) {
        if (!(*m_spawnQueues)[column].empty()) (*plan)[column] = (*m_spawnQueues)[column];
    }

    // Release reads its plan from m_spawnQueues, so the new one is installed even for a validating
    // call, and the earlier one is put back afterwards.
    std::optional<SpawnPlan> earlierPlan = std::exchange(m_spawnQueues, std::move(plan));
    const bool released = Release(squareGrid, onlyValidate);
    if (onlyValidate) m_spawnQueues = std::move(earlierPlan);
    return released;
}

std::optional<SpawnPlan> SquareGridPredictiveSpawner::MakePlan(const SquareGrid& squareGrid) {
    const SpawnShapeSizes sizes{
        .Limit = squareGrid.IntRule(RuleNames::SpawnShapeSizeLimit),
        .Min = squareGrid.IntRule(RuleNames::SpawnShapeSizeMin),
        .Mid = squareGrid.IntRule(RuleNames::SpawnShapeSizeMid),
        .Max = squareGrid.IntRule(RuleNames::SpawnShapeSizeMax),
    };
    SpawnPlanner planner(squareGrid.BaseGrid(), squareGrid.OverlayGridForGroups(), sizes);
    // The planning seed shifts with the moves left: a seed of 100 with 12 moves left gives 112.
    return planner.MakePlan(Table(), Engine::AddSaturating(squareGrid.Goals()->MovesLeft(), m_currentSeed));
}

/// Gives each column with an entry cell its next block. A plan that is found used up is dropped.
bool SquareGridPredictiveSpawner::Release(SquareGrid& squareGrid, bool onlyValidate) {
    if (ReleaseLevelStartBlocks(squareGrid, onlyValidate)) return true;
    if (std::ranges::all_of(*m_spawnQueues, [](const auto& queue) { return queue.empty(); })) {
        m_spawnQueues.reset();
        return false;
    }

    bool released = false;
    int column = 0;
    for (std::queue<SquareBlock>& queue : *m_spawnQueues) {
        // The column advances inside the call so that it stays in step with the queue when the
        // loop continues early.
        const SquareBlock entry = FindEntryCell(squareGrid, column++);
        if (queue.empty() || !entry.IsValid()) continue;
        if (onlyValidate) return true;
        // The compound assignment evaluates the call even when released is already true. A
        // short-circuiting test would stop after the first filled column.
        released |= squareGrid.PlaceBlockType(entry.X, entry.Y, queue.front().Type, BaseLayer);
        queue.pop();
    }
    return released;
}

bool SquareGridPredictiveSpawner::ReleaseLevelStartBlocks(SquareGrid& squareGrid, bool onlyValidate) {
    bool released = false;
    // The columns share one queue, from left to right: with three blocks and two open columns, two
    // are placed and the third waits for the next call.
    for (int column = 0; column < squareGrid.Width() && !m_levelStartSpawnQueue.empty(); ++column) {
        const SquareBlock entry = FindEntryCell(squareGrid, column);
        if (!entry.IsValid()) continue;
        if (onlyValidate) return true;
        released |= squareGrid.PlaceBlockType(entry.X, entry.Y, m_levelStartSpawnQueue.front(), BaseLayer);
        m_levelStartSpawnQueue.pop_front();
    }
    return released;
}

bool SquareGridPredictiveSpawner::HasUnplannedOpening(const SquareGrid& squareGrid) const {
    // Reads m_spawnQueues without a test, so a plan must exist when this is called.
    for (int column = 0; column < std::ssize(*m_spawnQueues); ++column) {
        const bool isPlanned = !(*m_spawnQueues)[static_cast<std::size_t>(column)].empty();
        if (!isPlanned && FindEntryCell(squareGrid, column).IsValid()) return true;
    }
    return false;
}

}  // namespace Nalvo::PuzzleCore::Grid
