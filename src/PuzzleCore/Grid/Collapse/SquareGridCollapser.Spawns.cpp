/*
 * Works out what follows a removal pass: weaker stages, new blocks sent to free cells, strikes on
 * goal blocks and bonus effects. HandleAftermath runs once the cells are empty and hands the
 * removed blocks one by one to HandleNewBlockSpawns, which branches on the type. Targets are
 * chosen now, but spawns and strikes are carried out by queued actions. A chosen spawn cell is
 * therefore written into the Aftermath's grid copy at once, where later choices of the same pass
 * see it.
 */
#include "PuzzleCore/Grid/Collapse/SquareGridCollapser.h"

#include <algorithm>

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "PuzzleCore/Grid/Goals/SquareGridGoals.h"
#include "PuzzleCore/Grid/SquareGrid.h"

namespace Nalvo::PuzzleCore::Grid {

using namespace SquareGridBlockChecks;

namespace {

constexpr int TowerSpawnAmount = 3;
constexpr int WidestTowerRange = 3;
constexpr int CopterSpawnAmount = 2;
constexpr int MostFlightsPerPropeller = 2;
constexpr int FirecrackerTargetCount = 1;
constexpr int MostTriesForFreeCells = 100;

constexpr BlockType BonusActions[] = {BlockType::RandomBlock, BlockType::RandomPowerUp, BlockType::RandomShapeBlocks,
                                      BlockType::RandomGravity};

/// Whether its removal does more than leave a block in its cell.
bool HasAction(BlockType type) {
    // A true result makes HandleAftermath copy the base grid, so a type whose branch uses the
    // shared copy has to be covered here.
    return IsOneOf(type, Blocks::Tower, Blocks::Copter) || IsBonusBlock(type);
}

const auto& PickOne(const auto& choices) {
    // The upper end is exclusive, so four choices give an index from 0 to 3. The list must not be
    // empty and must outlive the returned reference.
    return choices[static_cast<std::size_t>(Random::Range(0, static_cast<int>(std::size(choices))))];
}

SquareBlock MakeTarget(GridCoordinate cell, BlockType type) {
    return {cell.x, cell.y, type, 0, 0};
}

/// The cell in which a block is stored: for a two-by-two block read in any of its cells, its bottom-left one.
GridCoordinate OriginOf(const SquareBlock& block, const BlockGrid& grid) {
    return IsTwoByTwo(block.Type) ? SquareGridHelper::GetOriginOfTwoByTwo(block, grid).Cell() : block.Cell();
}

/// Draws cells of an area until enough free ones are reserved for a type, or until it gives up.
BlockList ReserveRandomCells(const GridRect& area, int amount, BlockType type, BlockGrid& targetGrid,
                             const BlockGrid& overlayGrid) {
    const auto drawBetween = [](int first, int last) { return first == last ? first : Random::Range(first, last + 1); };
    const auto drawCell = [&] {
        return GridCoordinate{drawBetween(area.bottomLeft.x, area.topRight.x),
                              drawBetween(area.bottomLeft.y, area.topRight.y)};
    };

    BlockList targets;
    GridCoordinate cell = drawCell();
    // A hit does not draw again, so the next turn finds the cell taken and spends a try on moving
    // on: three blocks in an empty area need at least five tries. In a crowded area the limit ends
    // the search, and the list may be short.
    for (int tries = 0; tries < MostTriesForFreeCells && std::ssize(targets) < amount; ++tries) {
        // Has to come before the write, since the area may reach past the board: a tower at (0, 0)
        // gives one that starts at (-1, -1).
        if (SquareGridHelper::IsFree(cell.x, cell.y, targetGrid, overlayGrid)) {
            targetGrid(cell.x, cell.y) = targets.emplace_back(MakeTarget(cell, type));
        } else {
            cell = drawCell();
        }
    }
    return targets;
}

}  // namespace

void SquareGridCollapser::HandleAftermath(const BlockList& removedBlocks) {
    Aftermath aftermath{.RemovedBlocks = removedBlocks};
    // Copied after the removal, so the emptied cells count as free. Passes without such blocks
    // skip the cost of the copy.
    if (std::ranges::any_of(removedBlocks, HasAction, &SquareBlock::Type)) aftermath.SharedGrid = m_grid->BaseGrid();

    for (const SquareBlock& block : removedBlocks) {
        HandleNewBlockSpawns(block, m_grid->GetSpawnBlockTypeOnDestroy(block.Type), aftermath);
    }
    // Spawns collected over the whole loop go out as one batch, after the copter flights that the
    // loop has already enqueued.
    if (!aftermath.Spawns.empty()) QueueSpawns(std::move(aftermath.Spawns), true);
    if (!aftermath.Strikes.empty()) {
        EnqueueBlockAction([this, strikes = std::move(aftermath.Strikes)] { return CollapseBlocksAsync(strikes); });
    }
}

// The named types are tested ahead of IsBonusBlock, so their own branch wins even if that check
// matches them too. Other blocks reach the last branch, which places the successor directly
// instead of queueing it; Empty means that nothing follows.
void SquareGridCollapser::HandleNewBlockSpawns(const SquareBlock& block, BlockType newBlockType, Aftermath& aftermath) {
    if (block.Type == Blocks::Tower) {
        GatherSpawnToAdjacentTilesFrom(block, TowerSpawnAmount, 1, newBlockType, aftermath.SharedGrid,
                                       aftermath.Spawns);
    } else if (block.Type == Blocks::Copter) {
        const auto direction = Random::Range(0, 2) == 0 ? CardinalDirection::North : CardinalDirection::East;
        GatherHandleSpawnToDirection(block, direction, CopterSpawnAmount, newBlockType, aftermath.SharedGrid);
    } else if (block.Type == Blocks::Propeller) {
        HandlePropellerAction(block, aftermath);
    } else if (block.Type == Blocks::Firecracker) {
        HandleFirecrackerAction(block, FirecrackerTargetCount, aftermath);
    } else if (IsBonusBlock(block.Type)) {
        HandleBonusBlockAction(block, aftermath.SharedGrid, newBlockType);
    } else if (newBlockType != BlockType::Empty) {
        PlaceOnOwnLayer(block.X, block.Y, newBlockType);
    }
}

// Reserves cells in a square around the old block and widens it while blocks are still missing.
// The wider square contains the narrower one, but cells reserved in targetGrid are no longer free.
// With three wanted and one found at range 1, two are sought at range 2.
void SquareGridCollapser::GatherSpawnToAdjacentTilesFrom(const SquareBlock& oldBlock, int amountToSpawn, int range,
                                                         BlockType newBlockType, BlockGrid& targetGrid,
                                                         SpawnPairs& spawnBlocks) const {
    for (; amountToSpawn > 0 && range <= WidestTowerRange; ++range) {
        // For a block at (4, 4) and range 2, the square starts at (2, 2) and is 5 cells wide, so
        // it ends at (6, 6).
        const GridRect area = GridRect::Square(oldBlock.Cell() + GridCoordinate{-range, -range}, 2 * range + 1);
        for (const SquareBlock& target :
             ReserveRandomCells(area, amountToSpawn, newBlockType, targetGrid, m_grid->OverlayGrid())) {
            spawnBlocks.push_back({oldBlock, target});
            --amountToSpawn;
        }
    }
    if (amountToSpawn > 0) Log::Error("Couldn't spawn {0} {1}", amountToSpawn, newBlockType);
}

// Reserves the cells at once, so that later blocks of the pass plan around them, while the flight
// waits as an action with its own copies of the data. It is queued even if the line yields fewer
// cells than wanted.
void SquareGridCollapser::GatherHandleSpawnToDirection(const SquareBlock& oldBlock, CardinalDirection direction,
                                                       int amountToSpawn, BlockType newBlockType,
                                                       BlockGrid& targetGrid) {
    const BlockList targets = ReserveRandomCells(LineThrough(oldBlock, direction), amountToSpawn, newBlockType,
                                                 targetGrid, m_grid->OverlayGrid());
    EnqueueBlockAction(
        [this, oldBlock, direction, targets] { return CopterBorrinFlight(oldBlock, direction, targets); });
}

void SquareGridCollapser::HandleBonusBlockAction(const SquareBlock& block, const BlockGrid& sharedGrid,
                                                 BlockType newBlockType) {
    // RandomBonusBlock draws one of the four entries with equal chance; another type is the action
    // itself, and one without a branch below only plays the animation.
    const BlockType action = newBlockType == BlockType::RandomBonusBlock ? PickOne(BonusActions) : newBlockType;
    if (action == BlockType::RandomShapeBlocks) {
        EnqueueBlockAction([this, action] { return SendBonusBlockActionSignal(action); });
    } else if (action == BlockType::RandomGravity) {
        EnqueueBlockAction([this] { return RequestCascade(); });
    } else if (action == BlockType::RandomPowerUp) {
        QueueSpawns({{block, MakeTarget(block.Cell(), Blocks::Cross)}}, true);
    } else if (action == BlockType::RandomBlock) {
        ReplaceBlocksOnGrid(block, BlockType::BlockOne, sharedGrid, m_grid->SquareGridSpawner()->GetSpawnParameters());
    }
    PlayBonusAnimation(block);
}

/// Each block of the type draws one of the table's fendles, and turns into it with that fendle's share of the weight.
void SquareGridCollapser::ReplaceBlocksOnGrid(const SquareBlock& fromBlock, BlockType blockTypeToReplace,
                                              const BlockGrid& grid, const SpawnTable& spawnTable) {
    SpawnTable fendles = spawnTable;
    std::erase_if(fendles,
                  [](const SpawnParameter& row) { return row.Weight() == 0 || !IsTetrisFendle(row.SpawnType); });
    // PickOne cannot draw from an empty list.
    if (fendles.empty()) return;

    const auto totalWeight = static_cast<float>(TotalWeight(spawnTable));
    SpawnPairs replacements;
    for (const SquareBlock& block : grid) {
        if (block.Type != blockTypeToReplace) continue;
        const SpawnParameter& fendle = PickOne(fendles);
        // With fendles of weight 30 and 10 in a table of total 100, a block picks either with
        // chance 1/2 and keeps it with 0.3 or 0.1. It becomes the first in 15% of cases, the
        // second in 5%, and stays as it is in 80%.
        if (Random::Range(0.0f, 1.0f) > static_cast<float>(fendle.Weight()) / totalWeight) continue;
        replacements.push_back({fromBlock, MakeTarget(block.Cell(), fendle.SpawnType), true});
    }
    QueueSpawns(std::move(replacements), true);
}

/// Propellers that go together each fly twice.
void SquareGridCollapser::HandlePropellerAction(const SquareBlock& block, Aftermath& aftermath) const {
    // Counts this block too. A single propeller makes one flight; three make two each, six in all.
    const auto propellers = std::ranges::count(aftermath.RemovedBlocks, Blocks::Propeller, &SquareBlock::Type);
    for (int flights = 0; flights < propellers && flights < MostFlightsPerPropeller; ++flights) {
        const SquareBlock target = SquareGridHelper::FindEmptyBlockFromMostFilledRowOrColumn(
            block, aftermath.SharedGrid, m_grid->OverlayGrid());
        SquareGridHelper::SetBlock(target.X, target.Y, target, aftermath.SharedGrid);
        aftermath.Spawns.push_back({block, target});
    }
}

/// A struck block stays in the shared copy until the strike takes it, so that no drop of the same pass is planned into
/// its cell; the firecrackers after this one pass it over.
void SquareGridCollapser::HandleFirecrackerAction(const SquareBlock& firecrackerBlock, int targetCount,
                                                  Aftermath& aftermath) const {
    BlockList targets;
    // Checks this firecracker's own targets as well, since they join aftermath.Strikes only after
    // the scan.
    const auto isStruck = [&](GridCoordinate cell) {
        const auto isAt = [cell](const SquareBlock& target) { return target.Cell() == cell; };
        const auto strikes = [&](const Strike& strike) { return std::ranges::any_of(strike.Targets, isAt); };
        return std::ranges::any_of(targets, isAt) || std::ranges::any_of(aftermath.Strikes, strikes);
    };

    // Targets are the first blocks in cell order whose goal still has something left, not random
    // ones.
    for (const auto [x, y] : aftermath.SharedGrid.Cells()) {
        if (std::ssize(targets) >= targetCount) break;
        const SquareBlock block = SquareGridHelper::GetSquareBlock(x, y, aftermath.SharedGrid);
        if (m_grid->Goals()->CountLeft(GetGoalType(block.Type)) == 0) continue;
        if (isStruck(OriginOf(block, aftermath.SharedGrid))) continue;
        targets.push_back(block);
    }
    // Added even without targets, for instance when the only goal block was already struck by an
    // earlier firecracker.
    aftermath.Strikes.push_back({firecrackerBlock, std::move(targets)});
}

}  // namespace Nalvo::PuzzleCore::Grid
