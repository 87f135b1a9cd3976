/*
 * Rates the drop of each movable shape on each cell of the board and returns the best one, looking
 * no further than that drop. Judge weighs a power-up by the blocks in its reach, and any other
 * shape by the group it would join on a copy of the base grid. ChooseMove notes the drop it
 * returns and leaves it out for as long as the block ids stay in place, so a drop that had no
 * effect is not chosen again. It therefore expects its move to be tried before it is called again.
 */
#include "playtest/Players/ShiftMergePlayer.h"

#include <algorithm>

#include "PuzzleCore/Grid/Goals/SquareGridGoals.h"
#include "PuzzleCore/Grid/Model/BlockSet.h"
#include "PuzzleCore/Grid/Model/MoveSearch.h"
#include "PuzzleCore/Grid/Model/PowerUpReach.h"
#include "PuzzleCore/Grid/Model/SquareGridHelper.h"
#include "PuzzleCore/Grid/SquareGrid.h"

namespace Nalvo::Playtest {

namespace {

namespace Shift {

using namespace Grid;
using namespace SquareGridBlockChecks;
namespace Helper = SquareGridHelper;
namespace Rule = PuzzleCore::Rules::RuleNames;

// What taking a block is worth.
constexpr double Plain = 0.3;
constexpr double Helpful = 2.0;
constexpr double Goal = 6.0;

// More than one goal block brings, so a drop that makes a power-up can win over one that takes a
// single goal.
constexpr double NewPowerUp = 7.0;

/// Puts a worth on each drop that a board allows.
class Judge {
public:
    // The judge keeps references and copies nothing, so the board must outlive it.
    explicit Judge(const SquareGrid& board) : m_board(board), m_base(board.BaseGrid()) {}

    /// None for a drop that would be refused, or that joins nothing.
    std::optional<double> WorthOfDrop(const MovableShape& shape, GridCoordinate to) const {
        return IsPowerUp(shape.Type) ? WorthOfBlast(shape.Blocks.front(), to) : WorthOfShift(shape, to);
    }

private:
    SquareBlock TopAt(GridCoordinate cell) const {
        // A covered cell answers with its cover, so callers judge what is on top and not the block
        // beneath.
        const BlockGrid& layer =
            Helper::IsCovered(cell.x, cell.y, &m_board.OverlayGrid()) ? m_board.OverlayGrid() : m_base;
        return Helper::GetSquareBlock(cell.x, cell.y, layer);
    }

    bool IsWanted(BlockType type) const { return m_board.Goals()->CountLeft(GetGoalType(type)) > 0; }

    bool IsUnderEgg(const SquareBlock& block) const {
        // Larger y is higher up. An egg anywhere above in the column counts, not just one resting
        // on the block.
        return std::ranges::any_of(m_base.Column(block.X), [&](GridCoordinate cell) {
            return cell.y > block.Y && m_base(cell.x, cell.y).Type == Blocks::Egg;
        });
    }

    double WorthOf(const SquareBlock& block) const {
        const bool isCover = GetBlockLayer(block.Type) == OverlayLayer;
        if (!isCover && !IsRemovable(block.Type)) return 0.0;
        // This comes before the tests of colour and goal, because even a plain block is worth 6
        // when taking it brings an egg down.
        if (IsUnderEgg(block)) return Goal;
        if (!IsMatchable(block.Type)) return IsWanted(block.Type) ? Goal : Helpful;
        return IsWanted(block.Type) ? Helpful : Plain;
    }

    double WorthOf(const BlockSet& blocks) const {
        double worth = 0.0;
        for (const SquareBlock& block : blocks.List()) worth += WorthOf(block);
        return worth;
    }

    std::optional<double> WorthOfBlast(const SquareBlock& powerUp, GridCoordinate at) const {
        // A power-up has to be dropped on a matchable block; a covered or empty cell gives no
        // result.
        if (!IsMatchable(TopAt(at).Type)) return std::nullopt;
        // The colour bomb takes every block of the colour that it is dropped on; the others reach what the game says.
        const PowerUpReach::Area area =
            PowerUpReach::Of(powerUp.Type, at, PowerUpReach::ShapingOf(*m_board.CurrentRule()));
        const auto reaches = [&](GridCoordinate cell) {
            return powerUp.Type == Blocks::ColorBomb ? TopAt(cell).Type == TopAt(at).Type
                                                     : PowerUpReach::Reaches(area, cell);
        };
        BlockSet reached;
        for (const GridCoordinate cell : m_base.Cells()) {
            if (reaches(cell)) reached.TryAdd(TopAt(cell));
        }
        // The power-up leaves its own cell as well, so an egg above it adds 12 to what the blast
        // takes.
        return WorthOf(reached) + (IsUnderEgg(powerUp) ? 2 * Goal : 0.0);
    }

    /// The group that a shape is part of once its first block has landed on a cell; empty when it cannot land.
    BlockList GroupAfterShift(const MovableShape& shape, GridCoordinate to) const {
        // The whole shape moves by the step of its first block: from (2, 3) to (4, 3) the step is
        // (2, 0), and a second block at (2, 4) lands on (4, 4).
        const GridCoordinate step{to.x - shape.Blocks.front().X, to.y - shape.Blocks.front().Y};
        const auto canLand = [&](const SquareBlock& block) { return IsMatchable(TopAt(block.Cell() + step).Type); };
        // One block without a matchable block to land on refuses the whole shape.
        if (!std::ranges::all_of(shape.Blocks, canLand)) return {};

        // The drop is played on this copy; the game's own board stays as it is.
        BlockGrid grid = m_base;
        for (const SquareBlock& block : shape.Blocks) Helper::SetEmptyBlock(block.X, block.Y, grid);
        for (const SquareBlock& block : shape.Blocks) {
            const auto [x, y] = block.Cell() + step;
            SquareGrid::SwapBlocks(block, grid(x, y), grid, true);
        }
        BlockList group;
        Helper::FindConnectedBlocks(grid(to.x, to.y), grid, &m_board.OverlayGrid(), group);
        return group;
    }

    std::optional<double> WorthOfShift(const MovableShape& shape, GridCoordinate to) const {
        const BlockList group = GroupAfterShift(shape, to);
        // A group no larger than the shape means that it met no block of its kind. The empty group
        // of a refused landing ends here too.
        if (group.size() <= shape.Blocks.size()) return std::nullopt;

        const int size = Helper::GetBlockCount(group, !m_board.IsRuleOn(Rule::MatchOverlappedBlocks));
        if (size < m_board.IntRule(Rule::CollapseBlockMinAmount)) {
            // Where the rules allow a drop without a collapse, it still gets a little for building
            // up: a group of 2 is worth 2 * 0.3 / 2 = 0.3, against 0.9 for three plain blocks that
            // collapse.
            return m_board.IsRuleOn(Rule::MoveRequiresCollapse) ? std::nullopt : std::optional(size * Plain / 2);
        }

        BlockSet taken;
        // These blocks are judged at the cells they leave, since an egg above the old place comes
        // down even when the group collapses elsewhere.
        for (const SquareBlock& block : shape.Blocks) {
            if (IsUnderEgg(block)) taken.TryAdd(block);
        }
        for (const SquareBlock& block : group) {
            taken.TryAdd(block);
            for (const GridCoordinate side : {GridCoordinate{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const SquareBlock neighbour = TopAt(block.Cell() + side);
                // Neighbours are not part of the group, but its collapse damages them, so they
                // count as taken.
                if (CanMatchDamage(neighbour.Type)) taken.TryAdd(neighbour);
            }
        }
        // The smaller of the two amounts is enough for a reward: with 4 and 5, a group of 4
        // already earns the extra 7.
        const int smallestReward = std::min(m_board.IntRule(Rule::PowerUpCreateHorizontalAmount),
                                            m_board.IntRule(Rule::PowerUpCreateBombAmount));
        return WorthOf(taken) + (size >= smallestReward ? NewPowerUp : 0.0);
    }

    const SquareGrid& m_board;
    const BlockGrid& m_base;
};

/// Numbers that every accepted drop changes.
std::vector<int> PositionOf(const SquareGrid& board) {
    std::vector<int> position;
    for (const SquareBlock& block : board.BaseGrid()) position.push_back(block.Id);
    return position;
}

}  // namespace Shift

}  // namespace

std::optional<Move> ShiftMergePlayer::ChooseMove(const Grid::SquareGrid& board) {
    const std::vector<int> position = Shift::PositionOf(board);
    // The exchange stores the new position and yields the old one, so the list is emptied only
    // when the ids differ from those of the previous call.
    if (std::exchange(m_lastPosition, position) != position) m_refused.clear();

    const Shift::Judge judge(board);
    std::optional<DragCell> best;
    double bestWorth = 0.0;
    for (const Grid::MovableShape& shape : Grid::MoveSearch::GetAllShapes(board.BaseGrid(), board.OverlayGrid())) {
        const Grid::GridCoordinate from = shape.Blocks.front().Cell();
        for (const Grid::GridCoordinate to : board.BaseGrid().Cells()) {
            const std::optional<double> worth = judge.WorthOfDrop(shape, to);
            // The first drop with a worth is taken even at 0; after that an equal worth changes
            // nothing.
            if (!worth || (best && *worth <= bestWorth)) continue;
            const auto isThisDrop = [&](const DragCell& drop) { return drop.From == from && drop.To == to; };
            // Skipped before bestWorth is raised; otherwise a refused drop would shut out the next
            // best one.
            if (std::ranges::any_of(m_refused, isThisDrop)) continue;
            bestWorth = *worth;
            best = DragCell{from, to};
        }
    }
    if (!best) return std::nullopt;
    // Noted before the game has seen it. If the drop is accepted, the ids change and the next call
    // clears the list; if not, the entry stays and the choice moves on, until no drop is left and
    // the result is none.
    m_refused.push_back(*best);
    return *best;
}

}  // namespace Nalvo::Playtest
