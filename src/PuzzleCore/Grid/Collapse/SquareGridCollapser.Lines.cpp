/*
 * Finds what should collapse: full rows, columns and squares in one search, pairs of equal merge
 * blocks in the other. Both gather their blocks in a set while the board stays unchanged, then
 * collapse the set as one move. A merge afterwards queues the placing of its higher blocks. Each
 * search returns whether it collapsed anything, and false means that it left the board as it was.
 */
#include "PuzzleCore/Grid/Collapse/SquareGridCollapser.h"

#include <algorithm>

#include "Puzzle/Utils/Audio/AudioSignals.h"
#include "PuzzleCore/Grid/SquareGrid.h"

namespace Nalvo::PuzzleCore::Grid {

using namespace SquareGridBlockChecks;
using SquareGridHelper::GetSquareBlock;

namespace {

constexpr int SquareEdgeSize = 3;
constexpr float ClearLineVolume = 0.35f;

/// Right, left, above, below.
constexpr GridCoordinate MergeSteps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

}  // namespace

// ---- Lines and squares

bool SquareGridCollapser::TryTetrisCollapse() {
    const BlockGrid& grid = m_grid->BaseGrid();
    const BlockGrid& overlayGrid = m_grid->OverlayGrid();

    // Shared by rows, columns and squares, so a block that belongs to several is collapsed once. A
    // full row and a full column of 8 plain blocks that cross make 15 entries, not 16.
    BlockSet clearSet;
    for (int y = 0; y < grid.Height(); ++y) {
        if (SquareGridHelper::IsRowFull(y, grid, overlayGrid)) AddFullLine(grid.Row(y), true, clearSet);
    }
    for (int x = 0; x < grid.Width(); ++x) {
        if (SquareGridHelper::IsColumnFull(x, grid, overlayGrid)) AddFullLine(grid.Column(x), false, clearSet);
    }
    if (m_grid->IsRuleOn(RuleNames::Allow3X3Matches)) {
        // Every cell is tried as a corner, so overlapping squares count too: a full area 4 wide
        // and 3 high holds two squares, and its 12 plain blocks are added once each.
        for (const auto [x, y] : grid.Cells()) CheckForSquareMatch(x, y, SquareEdgeSize, clearSet);
    }

    // A clear that could remove nothing would be found again at every check, and the board would never rest.
    const auto isShielded = [this](const SquareBlock& block) { return IsShielded(block, false); };
    // Also true for an empty set, so a board without a full line leaves here. CollapseAsOneMove
    // relies on that, as it takes the first block of its list.
    if (std::ranges::all_of(clearSet.List(), isShielded)) return false;

    PlaySound(AudioClipEvent::ClearLine, ClearLineVolume);
    CollapseAsOneMove(clearSet.List());
    return true;
}

void SquareGridCollapser::AddFullLine(const GridRect& line, bool isRow, BlockSet& removeBlocks) const {
    for (const auto [x, y] : line) {
        const SquareBlock cover = GetSquareBlock(x, y, m_grid->OverlayGrid());
        const SquareBlock block = GetSquareBlock(x, y, m_grid->BaseGrid());
        if (!cover.IsEmpty()) {
            // The cover takes the hit in place of the block beneath, which stays out of this
            // clear. Protectors are not asked about a cover.
            AddCollapsableBlock(cover, m_grid->OverlayGrid(), removeBlocks);
        } else if (!IsBlockProtected(block, isRow)) {
            AddCollapsableBlock(block, m_grid->BaseGrid(), removeBlocks);
        }
    }
}

void SquareGridCollapser::AddCollapsableBlock(SquareBlock block, const BlockGrid& grid, BlockSet& removeBlocks) const {
    if (block.Type == BlockType::HideTile) return;
    if (IsTwoByTwo(block.Type)) {
        // All four cells lead to the same origin, so a large block that fills two cells of a line
        // enters the set once.
        block = SquareGridHelper::GetOriginOfTwoByTwo(block, grid);
        for (const auto [x, y] : GridRect::Square(block.Cell(), 2)) {
            // Mist on any one of the four cells keeps the whole block out of the clear.
            if (GetSquareBlock(x, y, m_grid->OverlayGrid()).Type == Blocks::Mist) return;
        }
    }
    removeBlocks.TryAdd(block);
}

// Needs a protector on both sides along the line that clears: right and left for a row, top and
// bottom for a column. A block shielded this way from its row can still go with a full column
// through the same cell.
bool SquareGridCollapser::IsBlockProtected(const SquareBlock& block, bool isRow) const {
    using enum SquareGridDirection;
    const auto hasProtector = [&](SquareGridDirection side) {
        return SquareGridHelper::FindNextProtectBlock(block, m_grid->BaseGrid(), side) != BlockType::Invalid;
    };
    return IsProtectableBlock(block.Type) && hasProtector(isRow ? Right : Top) && hasProtector(isRow ? Left : Bottom);
}

void SquareGridCollapser::CheckForSquareMatch(int fromX, int fromY, int edgeSize, BlockSet& removeBlocks) const {
    const BlockGrid& grid = m_grid->BaseGrid();
    const GridRect square = GridRect::Square({fromX, fromY}, edgeSize);
    if (!SquareGridHelper::IsAreaFull(square, grid, m_grid->OverlayGrid())) return;
    for (const auto [x, y] : square) {
        // Protectors are not consulted for squares, so a block that would survive its full row can
        // still go here.
        AddCollapsableBlock(SquareGridHelper::GetFillingBlock(x, y, grid, m_grid->OverlayGrid()), grid, removeBlocks);
    }
}

// The list must not be empty, since its first block stands as the source of the move. The hits
// gathered by the first call feed the second, so the order matters.
void SquareGridCollapser::CollapseAsOneMove(const BlockList& blocks) {
    HitMap hits;
    CollapseBlocks(blocks.front(), blocks, hits, {.PlayerInteraction = true});
    CollapseAdjacentBlocks(hits, true, true);
}

// ---- Merges

bool SquareGridCollapser::TryMergeCollapse() {
    BlockSet clearSet;
    std::vector<MergePair> pairs;
    for (const SquareBlock& block : m_grid->GetCurrentGrid(false)) {
        if (!IsMergeBlock(block.Type) || IsShielded(block, false)) continue;
        // A block with no next level, such as one the catalogue does not know how to raise, is
        // left alone.
        if (GetNextMergeLevelType(block.Type) == BlockType::Invalid) continue;

        // A block that was dropped onto its equal holds both in its value.
        if (block.Value > 1) {
            clearSet.TryAdd(block);
            // Paired with itself, which works because MergeBlocksAsync reads only the first half
            // of a pair.
            pairs.push_back({block, block});
            continue;
        }
        for (const GridCoordinate step : MergeSteps) {
            const auto [x, y] = block.Cell() + step;
            // Stops at the first partner, so a block with equals both right and above merges with
            // the right one.
            if (TryAddMergeBlocks(block, m_grid->GetSquareBlock(x, y, false), clearSet, pairs)) break;
        }
    }
    if (pairs.empty()) return false;

    CollapseAsOneMove(clearSet.List());
    MergeBlocks(std::move(pairs));
    return true;
}

bool SquareGridCollapser::TryAddMergeBlocks(const SquareBlock& block, const SquareBlock& otherBlock,
                                            BlockSet& removeBlocks, std::vector<MergePair>& mergeBlocks) const {
    // A half is free if it is not yet part of another pair, is not shielded and does not hold a
    // merge of its own. Of three equal blocks in a row, one pair forms and uses up the middle one,
    // so the third stays.
    const auto isFree = [&](const SquareBlock& half) {
        return half.Value <= 1 && !removeBlocks.Contains(half) && !IsShielded(half, false);
    };
    if (block.Type != otherBlock.Type || !isFree(block) || !isFree(otherBlock)) return false;

    removeBlocks.TryAdd(otherBlock);
    removeBlocks.TryAdd(block);
    mergeBlocks.push_back({block, otherBlock});
    return true;
}

void SquareGridCollapser::MergeBlocks(std::vector<MergePair> blocks) {
    // Queued, so that the new blocks are placed by an action of their own and not in the middle of
    // the collapse.
    EnqueueBlockAction([this, pairs = std::move(blocks)] { return MergeBlocksAsync(pairs); });
}

Task<> SquareGridCollapser::MergeBlocksAsync(std::vector<MergePair> mergeBlockList) {
    for (const auto& [first, second] : mergeBlockList) {
        // The result lands on the first block's cell: equals at (2, 3) and (3, 3), found from the
        // former, leave one block of the next level at (2, 3).
        m_grid->PlaceBlockType(first.X, first.Y, ToNumber(GetNextMergeLevelType(first.Type)), BaseLayer);
    }
    RefreshViews();
    // Nothing is awaited here. This makes the method a coroutine, so that it can return the task
    // that the queue expects.
    co_return;
}

// Without a catalogue every type gives Invalid, which TryMergeCollapse takes as unable to merge,
// so such a board has no merges.
BlockType SquareGridCollapser::GetNextMergeLevelType(BlockType currentBlockType) const {
    const Ref<Merge::MergeBlockContainer>& catalogue = m_grid->GetSquareGridSettings()->GetMergeBlockContainer();
    return catalogue ? catalogue->GetNextLevelType(currentBlockType) : BlockType::Invalid;
}

}  // namespace Nalvo::PuzzleCore::Grid
