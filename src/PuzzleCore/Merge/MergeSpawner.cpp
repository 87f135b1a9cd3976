/*
 * Deals blocks onto random empty cells when the player asks for them. DealButton fills
 * m_spawnQueue and requests a collapse; TrySpawn later empties the queue onto the board, or drops
 * it when space is short. With an empty queue TrySpawn reports that there is nothing to spawn.
 */
#include "PuzzleCore/Merge/MergeSpawner.h"

#include "Engine/Scene/Fields.h"
#include "Engine/Scene/World.h"
#include "Puzzle/Utils/ListExtensions.h"
#include "PuzzleCore/Grid/Model/SquareGridHelper.h"
#include "PuzzleCore/Grid/SquareGrid.h"

namespace Nalvo::PuzzleCore::Merge {

using namespace Grid;

namespace {

constexpr int DealtMergeBlockId = 1;

std::vector<GridCoordinate> EmptyCells(const BlockGrid& grid) {
    std::vector<GridCoordinate> cells;
    for (const GridCoordinate cell : grid.Cells()) {
        if (SquareGridHelper::GetSquareBlock(cell.x, cell.y, grid).IsEmpty()) cells.push_back(cell);
    }
    return cells;
}

}  // namespace

void MergeSpawner::Describe(Engine::Fields& fields) {
    fields.Operation("DealButton", &MergeSpawner::DealButton);
}

void MergeSpawner::DealButton(int blockAmount) {
    const Ref<SquareGrid> board = Engine::FindComponent<SquareGrid>();
    if (board->CurrentTickAction() != GameTickAction::Idle || !board->CanDrag()) return;

    // Tops the queue up to the amount instead of adding to it: with 2 blocks waiting, a deal of 5
    // adds 3. A second press before the spawn therefore deals no extra blocks.
    while (std::ssize(m_spawnQueue) < blockAmount) {
        m_spawnQueue.push_back(SquareGridHelper::ConvertMergeBlockIdToType(DealtMergeBlockId));
    }
    board->RequestCollapse();
    if (board->TutorialHandler()) board->TutorialHandler()->OnBoardControlUsed();
}

void MergeSpawner::SetSpawnParameters(const SpawnTable& spawnParameters, int seed) {
    m_spawnParameters = spawnParameters;
    m_seed = seed;
    m_spawnQueue.clear();
}

bool MergeSpawner::TrySpawn(SquareGrid& squareGrid, bool onlyValidate) {
    if (m_spawnQueue.empty()) return false;

    std::vector<GridCoordinate> cells = EmptyCells(squareGrid.BaseGrid());
    // A deal is placed whole or not at all. The queue is dropped, even by a validating call, so
    // the same deal is not tried again.
    if (cells.size() < m_spawnQueue.size()) {
        m_spawnQueue.clear();
        squareGrid.ShowMessage(nullptr, "Not enough empty space").Forget();
        return false;
    }
    if (onlyValidate) return true;

    Puzzle::Utils::ListExtensions::Shuffle(cells);
    // The queue is emptied before the first block is placed. The size check above keeps the cell
    // iterator within the list.
    for (auto cell = cells.begin(); const BlockType type : std::exchange(m_spawnQueue, {})) {
        squareGrid.PlaceBlockType(cell->x, cell->y, ToNumber(type), BaseLayer);
        ++cell;
    }
    squareGrid.MoveUsed();
    return true;
}

}  // namespace Nalvo::PuzzleCore::Merge
