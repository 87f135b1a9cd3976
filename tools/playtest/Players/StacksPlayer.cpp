/*
 * Picks one tap at a time by trying the groups of connected blocks on a copy of the storage's
 * stacks. TapJudge collects the groups when it is built, and its score sets blocks taken, goals
 * and hits against the slots that stay occupied. ChooseMove goes through its cases in a fixed
 * order: aim an activated charger, press a full one, tap a power-up, give up when the storage is
 * full and still needed, and last tap the best group. The judge is built anew for each move,
 * because its groups fit only the board they were found on.
 */
#include "playtest/Players/StacksPlayer.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "Engine/Scene/World.h"
#include "PuzzleCore/Grid/Goals/SquareGridGoals.h"
#include "PuzzleCore/Grid/Model/CellSet.h"
#include "PuzzleCore/Grid/PowerUps/PowerUpCharger.h"
#include "PuzzleCore/Stacks/StacksDragHandler.h"
#include "PuzzleCore/Stacks/StacksStorage.h"

namespace Nalvo::Playtest {

using namespace Grid;
using PuzzleCore::Stacks::StackList;
using PuzzleCore::Stacks::StacksStorage;

namespace {

/// Weighs the taps that a settled board and its storage allow.
class TapJudge {
public:
    // Board and storage are kept by reference, so both must outlive the judge and stay unchanged
    // while it is in use.
    TapJudge(const SquareGrid& board, const StacksStorage& storage) : m_board(board), m_storage(storage) {
        FindGroups();
    }

    std::optional<Move> BestGroup() const {
        if (m_groups.empty()) return std::nullopt;
        const auto score = [this](const BlockList& group) { return Score(group); };
        // The first of equal scores wins, and since the groups are sorted by size, that is the
        // larger one.
        return TapCell{std::ranges::max_element(m_groups, {}, score)->front().Cell()};
    }

    /// The cell with the most to gain in the square around it.
    GridCoordinate BestAim() const {
        GridCoordinate best;
        // No worth is below 0, so starting from -1 makes the first cell a valid answer even when
        // nothing can be gained.
        int bestWorth = -1;
        for (const auto [x, y] : m_board.BaseGrid().Cells()) {
            int worth = 0;
            for (const auto [nearX, nearY] : m_board.BaseGrid().Cells()) {
                if (std::abs(nearX - x) <= 1 && std::abs(nearY - y) <= 1) worth += BlastWorth(nearX, nearY);
            }
            if (worth <= bestWorth) continue;
            bestWorth = worth;
            best = {x, y};
        }
        return best;
    }

private:
    // The two large costs outweigh ordinary gains, where a block brings 3 and a hit 7. Filling the
    // last slot costs five times as much as having no way out, so a tap that leaves a slot open is
    // preferred.
    static constexpr int DeadEndCost = 1000;
    static constexpr int NoWayOutCost = 200;
    static constexpr int SlotCost = 6;
    static constexpr int BlockWorth = 3;
    static constexpr int GoalColorWorth = 8;
    static constexpr int HitWorth = 7;

    /// Largest first.
    void FindGroups() {
        const BlockGrid& grid = m_board.BaseGrid();
        CellSet seen;
        seen.Reset(grid.Width(), grid.Height());
        for (const auto [x, y] : grid.Cells()) {
            const bool isTappable = SquareGridBlockChecks::IsMatchable(grid(x, y).Type) && !IsInMist(x, y);
            if (!isTappable || seen.Contains(x, y)) continue;
            BlockList group;
            SquareGridHelper::FindConnectedBlocks(grid(x, y), grid, m_board.OverlayGridForGroups(), group);
            // Marking all members lists a group once, and not again for each of its blocks.
            for (const SquareBlock& block : group) seen.Add(block.X, block.Y);
            if (!group.empty()) m_groups.push_back(std::move(group));
        }
        // HasWayOut relies on this order: it stores the larger groups first, while slots last.
        // Equal sizes keep the order in which the cells were scanned.
        std::ranges::stable_sort(m_groups, std::greater(), &BlockList::size);
    }

    int Score(const BlockList& group) const {
        // The tap is played on a copy of the stacks, so the real storage is not touched.
        StackList stacks = m_storage.BlockStorage();
        Store(stacks, group);

        // Five blocks that leave three stacks score 3 * 5 - 6 * 3 = -3, before goals and hits are
        // added.
        int score = BlockWorth * static_cast<int>(group.size()) - SlotCost * static_cast<int>(stacks.size());
        if (IsWanted(group.front().Type)) score += GoalColorWorth;
        for (const SquareBlock& block : group) score += HitWorth * CountHits(block);

        // A storage that is already full has no slot left to lose, so neither of the large costs
        // applies.
        if (m_storage.IsFull()) return score;
        if (std::ssize(stacks) >= m_storage.StackAmount()) return score - DeadEndCost;
        return HasWayOut(stacks, group) ? score : score - NoWayOutCost;
    }

    /// Says whether that finished a stack.
    bool Store(StackList& stacks, const BlockList& group) const {
        using namespace PuzzleCore::Stacks;
        const int threshold = m_storage.StackCollectThreshold();
        // The group goes in before the search, so that it counts towards the threshold. It stays
        // in the caller's stacks even when the result is false, which lets HasWayOut add one group
        // after another.
        InsertStack(stacks, group.front().Type, static_cast<int>(group.size()));

        const std::vector<int> slots = FindSlotsToCombine(stacks, threshold);
        if (slots.empty()) return false;
        CombineSlots(stacks, slots, threshold);
        CollectSlot(stacks, slots.front(), threshold);
        return true;
    }

    /// Whether the other groups in sight finish a stack of some colour before the slots run out.
    bool HasWayOut(const StackList& stacks, const BlockList& tapped) const {
        for (int color = ToNumber(BlockType::BlockOne); color <= ToNumber(BlockType::BlockSix); ++color) {
            // Each colour starts from a fresh copy, so that groups stored for one do not take
            // slots from the next.
            StackList trial = stacks;
            for (const BlockList& group : m_groups) {
                if (std::ssize(trial) >= m_storage.StackAmount()) break;
                // The tapped group is told apart by its address. That works only because it is
                // passed on by reference from m_groups; a copy would be counted as another group.
                if (&group != &tapped && ToNumber(group.front().Type) == color && Store(trial, group)) return true;
            }
        }
        return false;
    }

    /// What a block's going hits beside it, and the eggs that it lets down.
    int CountHits(const SquareBlock& block) const {
        int hits = 0;
        for (const GridCoordinate step : {GridCoordinate{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const auto [x, y] = block.Cell() + step;
            const BlockType type = m_board.GetSquareBlock(x, y, true).Type;
            // A mailbox is worth hitting only while the goals still ask for it.
            const bool isSpent = type == Blocks::Mailbox && !IsWanted(type);
            // A neighbour counts once even if it is both damageable and in mist, so the four sides
            // give at most 4 hits.
            hits += (SquareGridBlockChecks::CanMatchDamage(type) && !isSpent) || IsInMist(x, y);
        }
        // Eggs are counted for each block below them: three blocks of a group in one column under
        // the same egg make 3 hits, worth 21.
        for (int y = block.Y + 1; y < m_board.Height(); ++y) hits += m_board.BaseGrid()(block.X, y).Type == Blocks::Egg;
        return hits;
    }

    int BlastWorth(int x, int y) const {
        const BlockType type = SquareGridHelper::GetSquareBlock(x, y, m_board.BaseGrid()).Type;
        // A coloured block gives 0 to 2, one point for a goal colour and one for mist, so a single
        // breakable block with 7 outweighs three of them.
        if (SquareGridBlockChecks::IsMatchable(type)) return IsWanted(type) + IsInMist(x, y);
        // This compares the numbers of the types, so it depends on their order; Mailbox itself is
        // worth nothing here.
        const bool isBreakable = type > Blocks::Mailbox;
        return isBreakable ? HitWorth : 0;
    }

    bool IsWanted(BlockType type) const { return m_board.Goals()->CountLeft(type) > 0; }
    bool IsInMist(int x, int y) const {
        return SquareGridHelper::GetSquareBlock(x, y, m_board.OverlayGrid()).Type == Blocks::Mist;
    }

    const SquareGrid& m_board;
    const StacksStorage& m_storage;
    std::vector<BlockList> m_groups;
};

std::optional<Move> FindPowerUpToTap(const SquareGrid& board) {
    for (const auto [x, y] : board.BaseGrid().Cells()) {
        // The first power-up in cell order is taken, without weighing it against others.
        if (SquareGridBlockChecks::IsPowerUp(board.BaseGrid()(x, y).Type)) return TapCell{{x, y}};
    }
    return std::nullopt;
}

/// Whether taps alone can meet the goals that are left, with no help from the storage.
bool CanWinWithoutStorage(const SquareGrid& board) {
    // Things that are damaged from beside and eggs that fall need no stack. One goal of another
    // kind, such as a colour, makes the answer false; with no goals it is true.
    return std::ranges::all_of(board.Goals().As<Grid::SquareGridGoals>()->GetGoalTypes(), [](BlockType goal) {
        return SquareGridBlockChecks::CanMatchDamage(goal) || goal == Blocks::Egg;
    });
}

}  // namespace

std::optional<Move> StacksPlayer::ChooseMove(const SquareGrid& board) {
    const Ref<StacksStorage> storage = Engine::FindComponent<StacksStorage>();
    const Ref<PowerUpCharger> charger = Engine::FindComponent<PowerUpCharger>();
    const TapJudge judge(board, *storage);

    // Once the charger is activated, the tap is its aim, so this case comes before the button that
    // activates it.
    if (charger->IsActivated()) return TapCell{judge.BestAim()};
    if (charger->GetCurrentPowerUpType() != BlockType::Invalid) {
        return TapCell{PuzzleCore::Stacks::StacksDragHandler::ChargerButtonCell};
    }
    if (const std::optional<Move> powerUp = FindPowerUpToTap(board)) return powerUp;
    // With a full storage the player goes on only if the remaining goals can be met by tapping
    // alone.
    if (storage->IsFull() && !CanWinWithoutStorage(board)) return Press{"GiveUp"};
    // None when no group can be tapped, which tells the caller that there is no way on.
    return judge.BestGroup();
}

bool StacksPlayer::IsBusy(const SquareGrid& /*board*/) {
    return Engine::FindComponent<StacksStorage>()->HasPendingWork();
}

void StacksPlayer::Report(Json& state) {
    const Ref<StacksStorage> storage = Engine::FindComponent<StacksStorage>();
    if (!storage) return;
    for (const SquareBlock& stack : storage->BlockStorage()) {
        // Each stack becomes a pair of its type's number and its value. With no stacks stored the
        // state has no "stacks" member at all.
        state["stacks"].push_back({ToNumber(stack.Type), stack.Value});
    }
}

}  // namespace Nalvo::Playtest
