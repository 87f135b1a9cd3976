/*
 * Finds connected groups, clears them and damages what stands beside them. Both TryCollapse
 * versions and the power-up entry lead to RemoveBlocks, which empties the cells, passes the
 * removed blocks to HandleAftermath and renews the offer of shared grids. Neighbours are gathered
 * into a HitMap after a removal and damaged later by CollapseAdjacentBlocks, in passes of their
 * own. CollapseBlocks announces its removals through m_onTilesCollapsed, while power-ups,
 * neighbour damage and manual removals use m_onTilesRemoved.
 */
#include "PuzzleCore/Grid/Collapse/SquareGridCollapser.h"

#include "Engine/Core/Log.h"
#include "Engine/Scene/Fields.h"
#include "Puzzle/Utils/Audio/AudioSignals.h"
#include "PuzzleCore/Grid/SquareGrid.h"
#include "PuzzleCore/Grid/Tables/BlockTypeToTemplateContainer.h"

namespace Nalvo::PuzzleCore::Grid {

using namespace SquareGridBlockChecks;

namespace {

/// Above, right, below, left.
constexpr GridCoordinate HitSteps[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};

bool HitsNeighbours(BlockType type) {
    return IsMatchable(type) || IsMergeBlock(type);
}

// The first request after a reset makes the copy and later ones share it, so callers see each
// other's changes. The pointer is valid only until the next ResetSharedGrids.
BlockGrid* CopyOnDemand(std::optional<BlockGrid>& copy, const BlockGrid& original) {
    if (!copy) copy = original;
    return &*copy;
}

}  // namespace

void SquareGridCollapser::Describe(Engine::Fields& fields) {
    fields.Required("grid", m_grid);
    fields("collapseBlockVfxDestroyTime", m_collapseBlockVfxDestroyTime);
    fields("blockActionDuration", m_blockActionDuration);
    fields("collapseVfxTemplates", m_collapseVfxTemplates);
    fields("goalFlierTemplates", m_goalFlierTemplates);
    fields("extraVfx", m_extraVfx);
}

void SquareGridCollapser::Awake() {
    m_grid->SetCollapser(this);
    // Clearing the board takes the copies off offer until the next removal pass.
    m_grid->OnGridCleared += {this, [this] { ResetSharedGrids(false); }};
}

void SquareGridCollapser::Setup(Ref<IBlockActionHandler> blockActionHandler) {
    m_blockActionHandler = std::move(blockActionHandler);
}

// ---- Groups

bool SquareGridCollapser::TryCollapse(SquareBlock targetBlock, bool ignoreGoalCollection, bool collapseAdjacent) {
    HitMap hits;
    BlockList group;
    if (IsMatchable(targetBlock.Type)) {
        SquareGridHelper::FindConnectedBlocks(targetBlock, m_grid->GetCurrentGrid(true), m_grid->OverlayGridForGroups(),
                                              group);
    }
    CollapseBlocks(targetBlock, group, hits,
                   {.IgnoreOverlay = true, .PlayerInteraction = true, .IgnoreGoalCollection = ignoreGoalCollection});
    if (collapseAdjacent) CollapseAdjacentBlocks(hits, true, true);
    return true;
}

// Scans the whole board for groups of at least minBlockAmount. All of them share one HitMap that
// is applied after the scan, so neighbours are not damaged while groups are still being sought.
bool SquareGridCollapser::TryCollapse(SquareBlock targetBlock, int minBlockAmount, bool playerInteraction) {
    const BlockGrid& grid = m_grid->GetCurrentGrid(true);
    const BlockGrid* const overlayGrid = m_grid->OverlayGridForGroups();
    const bool sumValues = MatchesOverlappedBlocks();
    HitMap hits;
    BlockList group;
    bool clearedGroup = false;
    bool collectedEgg = false;

    m_tooSmallGroups.Reset(grid.Width(), grid.Height());
    for (const auto [x, y] : grid.Cells()) {
        const SquareBlock block = grid(x, y);
        // Row 0 is the bottom one. IgnoreOverlay stays false, so an overlay block can still shield
        // the egg. The |= makes the call even after an earlier egg was collected, where || would
        // skip it.
        if (block.Type == Blocks::Egg && y == 0) {
            collectedEgg |= CollapseBlocks(targetBlock, {block}, hits, {.PlayerInteraction = playerInteraction});
        }
        if (!IsMatchable(block.Type) || m_tooSmallGroups.Contains(x, y)) continue;

        SquareGridHelper::FindConnectedBlocks(block, grid, overlayGrid, group);
        if (SquareGridHelper::GetBlockCount(group, !sumValues) < minBlockAmount) {
            // Marking all members means that a group of two, with a minimum of three, is searched
            // once and not again from its second cell.
            for (const SquareBlock& member : group) m_tooSmallGroups.Add(member.X, member.Y);
            continue;
        }
        clearedGroup |=
            CollapseBlocks(targetBlock, group, hits, {.IgnoreOverlay = true, .PlayerInteraction = playerInteraction});
    }

    // Played once per scan, however many eggs were collected.
    if (collectedEgg) PlaySound(AudioClipEvent::EggCollect);
    CollapseAdjacentBlocks(hits, playerInteraction, sumValues);
    return clearedGroup || collectedEgg;
}

/// Says whether anything was removed.
bool SquareGridCollapser::CollapseBlocks(const SquareBlock& targetBlock, const BlockList& blocks,
                                         HitMap& adjacentBlocks, ClearOptions options) {
    // Can differ from the request: shielded blocks are missing, and blocks from under an overlay
    // may be added. The report type is therefore taken from the request.
    BlockList removed = RemoveBlocks(blocks, options.IgnoreOverlay);
    if (removed.empty()) return false;

    const BlockType reportType = blocks.front().Type;
    if (HitsNeighbours(reportType)) GatherHits(removed, adjacentBlocks);

    // Has to be read before the list is moved into the event.
    const auto [originX, originY] = (targetBlock.IsValid() ? targetBlock : removed.front()).Cell();
    m_onTilesCollapsed({std::move(removed), reportType, originX, originY, options.PlayerInteraction,
                        !MatchesOverlappedBlocks(), options.IgnoreGoalCollection});
    return true;
}

// Overlay blocks shield what lies under them here. The hits are gathered before the list is moved
// into the report, and the damage follows the report.
void SquareGridCollapser::RemoveBlocksByPowerUp(const BlockList& blocks, bool hitAdjacentTiles) {
    BlockList removed = RemoveBlocks(blocks, false);
    if (removed.empty()) return;

    HitMap hits;
    if (hitAdjacentTiles) GatherHits(removed, hits);
    ReportRemoved(std::move(removed), blocks.front().Type, false, MatchesOverlappedBlocks());
    CollapseAdjacentBlocks(hits, false, MatchesOverlappedBlocks());
}

// Only announces the block; the grid is not touched.
void SquareGridCollapser::ManualRemove(const SquareBlock& targetBlock) {
    ReportRemoved({targetBlock}, targetBlock.Type, true, true);
}

// ---- The removal pass

BlockList SquareGridCollapser::RemoveBlocks(const BlockList& blocks, bool ignoreOverlay) {
    if (blocks.empty()) return {};

    // Decided for all before any is removed, so that mist which goes in this pass still shields the block under it.
    BlockList exposed = blocks;
    std::erase_if(exposed, [&](const SquareBlock& block) { return IsShielded(block, ignoreOverlay); });

    BlockSet removed;
    for (const SquareBlock& block : exposed) {
        // Skips repeats, including a base block already taken along with the overlay above it.
        if (!removed.TryAdd(block)) continue;
        const int layer = GetBlockLayer(block.Type);
        RemoveBlockFromLayer(block.X, block.Y, layer);
        // With ignoreOverlay, removing an overlay block also takes the base block under it in the
        // same pass.
        if (layer == BaseLayer || !ignoreOverlay) continue;

        const BlockGrid& grid = m_grid->GetCurrentGrid(false);
        SquareBlock under = SquareGridHelper::GetSquareBlock(block.X, block.Y, grid);
        // Reduced to its origin, so that overlays on several cells of one two-by-two block remove
        // it once.
        if (IsTwoByTwo(under.Type)) under = SquareGridHelper::GetOriginOfTwoByTwo(under, grid);
        if (under.IsOccupied() && removed.TryAdd(under)) RemoveBlockFromLayer(under.X, under.Y, BaseLayer);
    }

    // Needs all cells emptied first, because it looks for free ones. The reset comes afterwards,
    // so that the next request copies the board as this pass left it.
    HandleAftermath(removed.List());
    ResetSharedGrids(true);
    PlayAudioForRemovedBlocks(removed.List());
    return removed.List();
}

// A two-by-two block is checked for overlays even with ignoreOverlay. Otherwise only base blocks
// can be shielded, and only while ignoreOverlay is off.
bool SquareGridCollapser::IsShielded(const SquareBlock& block, bool ignoreOverlay) const {
    if (IsTwoByTwo(block.Type)) {
        return SquareGridHelper::HasTwoByTwoBlockOverlay(block, m_grid->GetCurrentGrid(false), m_grid->OverlayGrid());
    }
    return !ignoreOverlay && GetBlockLayer(block.Type) == BaseLayer && m_grid->HasOverlayBlock(block.X, block.Y);
}

void SquareGridCollapser::RemoveBlockFromLayer(int x, int y, int layer) {
    const BlockGrid& grid = layer == OverlayLayer ? m_grid->OverlayGrid() : m_grid->GetCurrentGrid(false);
    // Read before the cell is emptied, because the animation and the effect need the old block.
    const SquareBlock block = SquareGridHelper::GetSquareBlock(x, y, grid, true);
    if (block.Type == BlockType::Invalid) {
        Log::Error("{0}", block);
        return;
    }
    m_grid->PlaceBlockType(x, y, BlockType::Empty, layer);

    if (const Ref<ITile> tile = m_grid->GetTile(x, y)) {
        PlayRemoveAnimation(block, *tile);
        ShowVfx(block, tile);
    }
}

// ---- Hits on neighbours

void SquareGridCollapser::GatherHits(const BlockList& blocks, HitMap& adjacentBlocks) const {
    if (m_grid->IsRuleOn(RuleNames::DisableAdjacentTileMatching)) return;
    GatherAdjacentCollapsedBlocks(blocks, adjacentBlocks, BaseLayer);
    GatherAdjacentCollapsedBlocks(blocks, adjacentBlocks, OverlayLayer);
}

void SquareGridCollapser::GatherAdjacentCollapsedBlocks(const BlockList& blocks, HitMap& adjacentBlocks,
                                                        int layer) const {
    for (const SquareBlock& block : blocks) {
        if (!HitsNeighbours(block.Type)) continue;
        const SquareBlock entry =
            layer == BaseLayer ? block : SquareGridHelper::GetSquareBlock(block.X, block.Y, m_grid->OverlayGrid());
        // A block already filed as a victim does not hit in turn. Two neighbours may still file
        // the same victim twice; RemoveBlocks drops repeats within one list.
        if (adjacentBlocks.Ids.contains(entry.Id)) continue;

        const auto hit = [&](GridCoordinate cell) {
            const std::optional<SquareBlock> victim = TryCollapseAdjacentTile(cell, layer);
            if (!victim) return;
            adjacentBlocks.Hits[entry.Type].push_back(*victim);
            adjacentBlocks.Ids.insert(victim->Id);
        };
        // On the overlay the cleared cell itself counts too, since a block can lie over it.
        if (layer == OverlayLayer) hit(entry.Cell());
        for (const GridCoordinate step : HitSteps) hit(entry.Cell() + step);
    }
}

// Only looks the block up; the removal waits for CollapseAdjacentBlocks. At the border the cell
// may lie off the board, such as (-1, 0).
std::optional<SquareBlock> SquareGridCollapser::TryCollapseAdjacentTile(GridCoordinate cell, int layer) const {
    const BlockGrid& grid = layer == OverlayLayer ? m_grid->OverlayGrid() : m_grid->GetCurrentGrid(false);
    const SquareBlock block = SquareGridHelper::GetSquareBlock(cell.x, cell.y, grid);
    return CanMatchDamage(block.Type) ? std::optional(block) : std::nullopt;
}

// Runs one removal pass and one report per hitting type. No new hits are gathered from the
// victims, so the damage does not spread further.
void SquareGridCollapser::CollapseAdjacentBlocks(const HitMap& adjacentBlocks, bool playerInteraction,
                                                 bool matchOverlappedBlocks) {
    for (const auto& [hitter, victims] : adjacentBlocks.Hits) {
        ReportRemoved(RemoveBlocks(victims, false), hitter, playerInteraction, matchOverlappedBlocks);
    }
}

// ---- Shared by all sections

void SquareGridCollapser::ReportRemoved(BlockList removed, BlockType reportType, bool playerInteraction,
                                        bool sumValues) const {
    if (removed.empty()) return;
    const auto [originX, originY] = removed.front().Cell();
    m_onTilesRemoved({std::move(removed), reportType, originX, originY, playerInteraction, !sumValues});
}

bool SquareGridCollapser::MatchesOverlappedBlocks() const {
    return m_grid->IsRuleOn(RuleNames::MatchOverlappedBlocks);
}

// Without a handler from Setup the action is dropped silently.
void SquareGridCollapser::EnqueueBlockAction(BlockAction action) const {
    if (m_blockActionHandler) m_blockActionHandler->EnqueueBlockAction(std::move(action));
}

// Null before the first removal pass and after the board was cleared, so callers have to check.
BlockGrid* SquareGridCollapser::BaseSharedGrid() {
    return m_areSharedGridsOnOffer ? CopyOnDemand(m_baseSharedGrid, m_grid->BaseGrid()) : nullptr;
}

BlockGrid* SquareGridCollapser::OverlaySharedGrid() {
    return m_areSharedGridsOnOffer ? CopyOnDemand(m_overlaySharedGrid, m_grid->OverlayGrid()) : nullptr;
}

void SquareGridCollapser::ResetSharedGrids(bool areOnOffer) {
    m_areSharedGridsOnOffer = areOnOffer;
    m_baseSharedGrid.reset();
    m_overlaySharedGrid.reset();
}

}  // namespace Nalvo::PuzzleCore::Grid
