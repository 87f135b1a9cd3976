/*
 * Carries out the collapser's timed work: spawns, copter cargo, strikes, cascades and bonus
 * signals. Spawns pass through the action queue, and like strikes they show their fliers, wait for
 * the landing, and only then change the board and refresh its views. The tasks that wait for a
 * flight tie themselves to the level's token first, so that they do not carry on into another
 * level.
 */
#include "PuzzleCore/Grid/Collapse/SquareGridCollapser.h"

#include "Puzzle/Utils/Audio/AudioSignals.h"
#include "PuzzleCore/Grid/BoardSignals.h"
#include "PuzzleCore/Grid/PowerUps/SquareGridPowerUpHandler.h"
#include "PuzzleCore/Grid/SquareGrid.h"

namespace Nalvo::PuzzleCore::Grid {

using namespace SquareGridBlockChecks;

namespace {
constexpr float CopterFlightSeconds = 1.0f;
}

// Leaves the shared grids alone, unlike a spawn queued with clearSharedGrids set.
void SquareGridCollapser::ManuallySpawnBlocks(SpawnPairs blocks) {
    QueueSpawns(std::move(blocks), false);
}

// The action owns its pairs, because it may run long after the caller's list is gone.
void SquareGridCollapser::QueueSpawns(SpawnPairs spawns, bool clearSharedGrids) {
    EnqueueBlockAction(
        [this, pairs = std::move(spawns), clearSharedGrids] { return SpawnBlocksAsync(pairs, clearSharedGrids); });
}

Task<> SquareGridCollapser::SpawnBlocksAsync(SpawnPairs initialBlocks, bool clearSharedGrids) {
    co_await EndWith(m_grid->LevelToken());
    // Targets are checked when the action runs, not when it was queued, since earlier actions may
    // have filled them.
    const SpawnPairs spawns = RetargetBlockedSpawns(initialBlocks);

    bool showedFlier = false;
    for (const SpawnPair& spawn : spawns) {
        showedFlier |= ShowFlierBetween(spawn.Source, spawn.Target, m_blockActionDuration);
    }
    // The fliers start together and take equally long, so one wait covers them all. With no flier
    // on show the blocks land at once.
    if (showedFlier) co_await DelaySeconds(m_blockActionDuration);

    for (const SpawnPair& spawn : spawns) LandBlock(spawn.Target);
    if (clearSharedGrids) ResetSharedGrids(false);
    m_grid->RequestCollapse();
    RefreshViews();
}

/// The board may have changed since the flights were planned. Fendles and a tower's blocks whose cell is taken look for
/// another; the rest stay behind.
SpawnPairs SquareGridCollapser::RetargetBlockedSpawns(const SpawnPairs& spawns) const {
    // Collects the cells already promised as well as those taken on the board. When two fendles
    // aim at the same free cell, the first keeps it and the second has to look for another.
    BlockGrid reserved = m_grid->BaseGrid();
    SpawnPairs kept;
    const auto keep = [&](const SquareBlock& source, const SquareBlock& target) {
        SquareGridHelper::SetBlock(target.X, target.Y, target, reserved);
        kept.push_back({source, target});
    };

    for (const auto& [source, target, isReplacement] : spawns) {
        // A replacement is meant for an occupied cell, so it keeps its target without the check.
        if (isReplacement || SquareGridHelper::GetSquareBlock(target.X, target.Y, reserved).IsEmpty()) {
            keep(source, target);
        } else if (IsTetrisFendle(source.Type)) {
            SquareBlock gap =
                SquareGridHelper::FindEmptyBlockFromMostFilledRowOrColumn(source, reserved, m_grid->OverlayGrid());
            // With the rule on, the fendle lands as its own type. Otherwise the type that came
            // with the gap stays.
            if (m_grid->IsRuleOn(RuleNames::FendleTilePropellerJump)) gap.Type = source.Type;
            keep(source, gap);
        } else if (source.Type == Blocks::Tower) {
            GatherSpawnToAdjacentTilesFrom(source, 1, 1, Blocks::Borrinlet, reserved, kept);
        }
    }
    return kept;
}

void SquareGridCollapser::LandBlock(const SquareBlock& target) const {
    if (!IsPowerUp(target.Type)) {
        PlaceOnOwnLayer(target.X, target.Y, target.Type);
        return;
    }
    const Ref<SquareGridPowerUpHandler> powerUps = m_grid->PowerUpHandler().As<SquareGridPowerUpHandler>();
    powerUps->CreatePowerUp(target.X, target.Y, target.Type, false);
    // The queue gets the block as the board now holds it, so the power-up has to be created first.
    powerUps->AddPowerUpToQueue(m_grid->GetSquareBlock(target.X, target.Y, false), BlockType::Empty, true);
}

void SquareGridCollapser::PlaceOnOwnLayer(int x, int y, BlockType blockType) const {
    m_grid->PlaceBlockType(x, y, blockType, GetBlockLayer(blockType));
}

Task<> SquareGridCollapser::CopterBorrinFlight(SquareBlock block, CardinalDirection direction, BlockList spawnBlocks) {
    co_await EndWith(m_grid->LevelToken());
    const GridRect line = LineThrough(block, direction);
    // The flight lasts one second whatever the length of the line: 8 cells give 0.125 seconds
    // each.
    const float secondsPerCell = CopterFlightSeconds / static_cast<float>(std::ranges::distance(line));
    ShowCopterFlier(block, line, CopterFlightSeconds);

    for (const GridCoordinate cell : line) {
        // The wait comes before the drop, so on a line of 8 the first cell gets its cargo after
        // about 0.125 seconds and the last after about 1, when the flier arrives. Cargo whose cell
        // is off the line is not placed.
        co_await DelaySeconds(secondsPerCell);
        for (const SquareBlock& cargo : spawnBlocks) {
            if (cargo.Cell() != cell) continue;
            PlaceOnOwnLayer(cargo.X, cargo.Y, cargo.Type);
            RefreshViews();
        }
    }
}

Task<> SquareGridCollapser::CollapseBlocksAsync(std::vector<Strike> collapseBlocksList) {
    co_await EndWith(m_grid->LevelToken());
    BlockList targets;
    bool showedFlier = false;
    for (const Strike& strike : collapseBlocksList) {
        for (const SquareBlock& target : strike.Targets) {
            showedFlier |= ShowFlierBetween(strike.Source, target, m_blockActionDuration);
            // Added whether or not a flier could be shown, so a strike without a picture still
            // hits.
            targets.push_back(target);
        }
    }
    if (showedFlier) co_await DelaySeconds(m_blockActionDuration);

    HitMap unusedHits;  // a strike damages no neighbours
    CollapseBlocks(SquareBlock::Invalid, targets, unusedHits, {});
    RefreshViews();
}

Task<> SquareGridCollapser::RequestCascade() {
    PlaySound(AudioClipEvent::MagnetActivate);
    m_grid->RequestCascade();
    // Whoever waits for this task goes on no sooner than the frame after the request.
    co_await NextFrame();
}

Task<> SquareGridCollapser::SendBonusBlockActionSignal(BlockType blockType) {
    Signals::Send(BonusBlockActionSignal{blockType});
    co_await NextFrame();
}

// Gives the whole line, not just the part ahead of the block: in column 3, north and south both
// yield all of column 3. Any other direction yields the block's own cell, so the caller that
// divides by the length still has a line of one.
GridRect SquareGridCollapser::LineThrough(const SquareBlock& block, CardinalDirection direction) const {
    switch (direction) {
        case CardinalDirection::North:
        case CardinalDirection::South: return m_grid->BaseGrid().Column(block.X);
        case CardinalDirection::West:
        case CardinalDirection::East: return m_grid->BaseGrid().Row(block.Y);
        default: return {block.Cell(), block.Cell()};
    }
}

void SquareGridCollapser::RefreshViews() const {
    m_grid->UpdateAllGridTileVisuals(m_grid->BaseGrid(), false);
}

}  // namespace Nalvo::PuzzleCore::Grid
