#include "PuzzleCore/Grid/Model/MoveSearch.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "PuzzleCore/Grid/Model/CellSet.h"
#include "PuzzleCore/Grid/Model/SquareGridBlockChecks.h"
#include "PuzzleCore/Grid/Model/SquareGridHelper.h"

namespace Nalvo::PuzzleCore::Grid::MoveSearch {

namespace Checks = SquareGridBlockChecks;
namespace Helper = SquareGridHelper;

namespace {

/// A shape lands only on colours, so never on the cells that it has left.
bool CanLand(const BlockList& shape, GridCoordinate step, const BlockGrid& lifted, const BlockGrid& overlayGrid) {
    return std::ranges::all_of(shape, [&](const SquareBlock& block) {
        const auto [x, y] = block.Cell() + step;
        return Checks::IsMatchable(Helper::GetSquareBlock(x, y, lifted, &overlayGrid).Type);
    });
}

/// Lands the shape, and keeps what it landed on in `covered`, so that TakeOff can put that back.
void Land(const BlockList& shape, GridCoordinate step, BlockGrid& grid, BlockList& covered) {
    covered.clear();
    for (const SquareBlock& block : shape) {
        const auto [x, y] = block.Cell() + step;
        covered.push_back(grid(x, y));
        Helper::SetOrIncreaseBlockValue(x, y, block, grid);
    }
}

void TakeOff(const BlockList& covered, BlockGrid& grid) {
    for (const SquareBlock& block : covered) grid(block.X, block.Y) = block;
}

BlockList FindUncovered(const BlockGrid& baseGrid, const BlockGrid& overlayGrid, auto... types) {
    BlockList found;
    for (const SquareBlock& block : baseGrid) {
        if (Checks::IsOneOf(block.Type, types...) && !Helper::IsCovered(block.X, block.Y, &overlayGrid)) {
            found.push_back(block);
        }
    }
    return found;
}

/// The shape's own cells emptied, as they are once it is picked up.
BlockGrid Lifted(const MovableShape& shape, const BlockGrid& baseGrid) {
    BlockGrid lifted = baseGrid;
    for (const SquareBlock& block : shape.Blocks) Helper::SetEmptyBlock(block.X, block.Y, lifted);
    return lifted;
}

/// Tries a landing on the lifted grid itself and takes it back, which keeps a trial to the size of the shape and its
/// group. Gives the type that lands.
BlockType TryLanding(const BlockList& shape, GridCoordinate step, BlockGrid& lifted, const BlockGrid& overlayGrid,
                     BlockList& covered, BlockList& group) {
    const auto [x, y] = shape.front().Cell() + step;
    Land(shape, step, lifted, covered);
    Helper::FindConnectedBlocks(lifted(x, y), lifted, &overlayGrid, group);
    const BlockType landedType = lifted(x, y).Type;
    TakeOff(covered, lifted);
    return landedType;
}

MoveHint HintOf(const MovableShape& shape, GridCoordinate into, const BlockGrid& baseGrid,
                const BlockGrid& overlayGrid) {
    BlockGrid lifted = Lifted(shape, baseGrid);
    BlockList covered;
    BlockList group;
    const GridCoordinate from = shape.Blocks.front().Cell();
    const BlockType landedType =
        TryLanding(shape.Blocks, {into.x - from.x, into.y - from.y}, lifted, overlayGrid, covered, group);
    return {from, into, shape.Blocks, std::move(group), {landedType}};
}

/// The groups of one colour on a board, numbered, so that a landing is scored from the groups that it joins rather
/// than by a search of the grid. A shape that lands joins every group of its own colour that it covers or touches,
/// since lifting it takes away exactly its own group and leaves the others whole; the value of what it makes is its
/// own plus theirs. A trial costs the shape's cells and their neighbours, and the board is read once.
class BoardGroups {
public:
    /// None where scoring would not match the search: a board with two-by-two blocks, which read in cells of their
    /// own, with a group too large for the search to reach all of it, or with values large enough to saturate.
    static std::optional<BoardGroups> Of(const BlockGrid& baseGrid, const BlockGrid& overlayGrid) {
        BoardGroups groups(baseGrid.Width(), baseGrid.Height());
        std::int64_t total = 0;
        for (const SquareBlock& block : baseGrid) {
            if (Checks::IsTwoByTwo(block.Type)) return std::nullopt;
            total += std::abs(std::int64_t{block.Value});
        }
        constexpr std::int64_t LargestTotal = std::int64_t{1} << 30;
        if (total >= LargestTotal) return std::nullopt;

        std::vector<GridCoordinate> waiting;
        for (const SquareBlock& block : baseGrid) {
            if (groups.m_groupOf(block.X, block.Y) != NoGroup || !Checks::IsMatchable(block.Type) ||
                Helper::IsCovered(block.X, block.Y, &overlayGrid)) {
                continue;
            }
            const int number = static_cast<int>(groups.m_groups.size());
            Group& group = groups.m_groups.emplace_back(Group{.Type = block.Type});
            groups.m_groupOf(block.X, block.Y) = number;
            waiting.assign(1, block.Cell());
            while (!waiting.empty()) {
                const GridCoordinate cell = waiting.back();
                waiting.pop_back();
                group.Value += baseGrid(cell.x, cell.y).Value;
                ++group.Cells;
                for (const GridCoordinate next : Neighbours(cell)) {
                    if (!baseGrid.Contains(next.x, next.y) || groups.m_groupOf(next.x, next.y) != NoGroup) continue;
                    if (baseGrid(next.x, next.y).Type != block.Type ||
                        Helper::IsCovered(next.x, next.y, &overlayGrid)) {
                        continue;
                    }
                    groups.m_groupOf(next.x, next.y) = number;
                    waiting.push_back(next);
                }
            }
            if (group.Cells > Helper::DeepestSearchStep) return std::nullopt;
        }
        return groups;
    }

    /// Whether the shape is one whole group, as the search for shapes finds them on such a board.
    bool IsWholeGroup(const MovableShape& shape) const {
        const SquareBlock& first = shape.Blocks.front();
        const int number = m_groupOf(first.X, first.Y);
        return number != NoGroup && m_groups[static_cast<std::size_t>(number)].Cells == std::ssize(shape.Blocks);
    }

    struct Score {
        bool CanLand = false;
        bool IsTooDeep = false;  ///< the group it makes is too large to be scored the same way as the search
        int Value = 0;
    };

    Score ScoreLanding(const MovableShape& shape, GridCoordinate step) {
        const SquareBlock& first = shape.Blocks.front();
        const int own = m_groupOf(first.X, first.Y);
        for (const SquareBlock& block : shape.Blocks) {
            const GridCoordinate cell = block.Cell() + step;
            if (!m_groupOf.Contains(cell.x, cell.y)) return {};
            if (const int under = m_groupOf(cell.x, cell.y); under == NoGroup || under == own) return {};
        }

        ++m_trial;
        Score score{.CanLand = true};
        int cells = 0;
        const auto join = [&](GridCoordinate cell) {
            if (!m_groupOf.Contains(cell.x, cell.y)) return false;
            const int number = m_groupOf(cell.x, cell.y);
            if (number == NoGroup || number == own) return false;
            Group& group = m_groups[static_cast<std::size_t>(number)];
            if (group.Type != shape.Type) return false;
            if (std::exchange(group.LastTrial, m_trial) != m_trial) {
                score.Value += group.Value;
                cells += group.Cells;
            }
            return true;
        };
        for (const SquareBlock& block : shape.Blocks) {
            const GridCoordinate cell = block.Cell() + step;
            score.Value += block.Value;
            cells += join(cell) ? 0 : 1;  // a block that lands on its own colour adds no cell
            for (const GridCoordinate next : Neighbours(cell)) join(next);
        }
        score.IsTooDeep = cells > Helper::DeepestSearchStep;
        return score;
    }

private:
    static constexpr int NoGroup = -1;

    struct Group {
        BlockType Type = BlockType::Empty;
        int Value = 0;
        int Cells = 0;
        int LastTrial = 0;  ///< so that a trial counts it once
    };

    BoardGroups(int width, int height) : m_groupOf(width, height, NoGroup) {}

    static std::array<GridCoordinate, 4> Neighbours(GridCoordinate cell) {
        return {cell + GridCoordinate{0, 1}, cell + GridCoordinate{0, -1}, cell + GridCoordinate{1, 0},
                cell + GridCoordinate{-1, 0}};
    }

    Array2d<int> m_groupOf;
    std::vector<Group> m_groups;
    int m_trial = 0;
};

/// Every landing of every shape, in the order of the shapes and then of the cells; the first of the highest value
/// wins.
std::optional<MoveHint> FindBestShapeMoveByTrials(const BlockGrid& baseGrid, const BlockGrid& overlayGrid) {
    const MovableShape* bestShape = nullptr;
    GridCoordinate bestCell;
    int bestValue = 0;
    const std::vector<MovableShape> shapes = GetAllShapes(baseGrid, overlayGrid);
    for (const MovableShape& shape : shapes) {
        const auto moves = FindAllValidMovesForShape(shape, baseGrid, overlayGrid);
        if (!moves) continue;
        for (const ShapeMove& move : *moves) {
            const int value = GetBlockCount(move.matchedSquareBlocks);
            if (value <= bestValue) continue;
            bestValue = value;
            bestShape = &shape;
            bestCell = {move.targetX, move.targetY};
        }
    }
    return bestShape ? std::optional(HintOf(*bestShape, bestCell, baseGrid, overlayGrid)) : std::nullopt;
}

/// The same choice as FindBestShapeMoveByTrials, with each trial scored from the board's groups.
std::optional<MoveHint> FindBestShapeMove(const BlockGrid& baseGrid, const BlockGrid& overlayGrid) {
    std::optional<BoardGroups> groups = BoardGroups::Of(baseGrid, overlayGrid);
    if (!groups) return FindBestShapeMoveByTrials(baseGrid, overlayGrid);
    const std::vector<MovableShape> shapes = GetAllShapes(baseGrid, overlayGrid);
    for (const MovableShape& shape : shapes) {
        if (!Checks::IsPowerUp(shape.Type) && !groups->IsWholeGroup(shape)) {
            return FindBestShapeMoveByTrials(baseGrid, overlayGrid);
        }
    }

    const MovableShape* bestShape = nullptr;
    GridCoordinate bestCell;
    int bestValue = 0;
    BlockList covered;
    BlockList group;
    for (const MovableShape& shape : shapes) {
        if (Checks::IsPowerUp(shape.Type)) continue;
        std::optional<BlockGrid> lifted;  // only for a landing whose group is too deep to be scored
        const GridCoordinate first = shape.Blocks.front().Cell();
        for (const auto [x, y] : baseGrid.Cells()) {
            const GridCoordinate step{x - first.x, y - first.y};
            BoardGroups::Score score = groups->ScoreLanding(shape, step);
            if (!score.CanLand) continue;
            if (score.IsTooDeep) {
                if (!lifted) lifted = Lifted(shape, baseGrid);
                TryLanding(shape.Blocks, step, *lifted, overlayGrid, covered, group);
                score.Value = GetBlockCount(group);
            }
            if (score.Value < SmallestGroupValue || score.Value <= bestValue) continue;
            bestValue = score.Value;
            bestShape = &shape;
            bestCell = {x, y};
        }
    }
    return bestShape ? std::optional(HintOf(*bestShape, bestCell, baseGrid, overlayGrid)) : std::nullopt;
}

}  // namespace

int GetBlockCount(const BlockList& blocks) {
    return Helper::GetBlockCount(blocks, false);
}

std::vector<MovableShape> GetAllShapes(const BlockGrid& baseGrid, const BlockGrid& overlayGrid) {
    std::vector<MovableShape> shapes;
    CellSet listed;
    listed.Reset(baseGrid.Width(), baseGrid.Height());
    for (const SquareBlock& block : baseGrid) {
        if (listed.Contains(block.X, block.Y) || Helper::IsCovered(block.X, block.Y, &overlayGrid)) continue;

        BlockList group;
        if (Checks::IsPowerUp(block.Type)) {
            shapes.push_back({block.Type, {block}});
        } else if (Checks::IsMatchable(block.Type) &&
                   Helper::FindConnectedBlocks(block, baseGrid, &overlayGrid, group)) {
            for (const SquareBlock& member : group) listed.Add(member.X, member.Y);
            shapes.push_back({block.Type, std::move(group)});
        }
    }
    return shapes;
}

std::optional<std::vector<ShapeMove>> FindAllValidMovesForShape(const MovableShape& shape, const BlockGrid& baseGrid,
                                                                const BlockGrid& overlayGrid) {
    if (shape.Blocks.empty() || Checks::IsPowerUp(shape.Type)) return std::nullopt;

    BlockGrid lifted = Lifted(shape, baseGrid);
    std::vector<ShapeMove> moves;
    const SquareBlock& first = shape.Blocks.front();
    BlockList covered;
    BlockList group;
    for (const auto [x, y] : baseGrid.Cells()) {
        const GridCoordinate step{x - first.X, y - first.Y};
        if (!CanLand(shape.Blocks, step, lifted, overlayGrid)) continue;
        const BlockType landedType = TryLanding(shape.Blocks, step, lifted, overlayGrid, covered, group);
        if (GetBlockCount(group) < SmallestGroupValue) continue;
        moves.push_back({first.X, first.Y, x, y, group, {landedType}, shape.Blocks});
    }
    return moves;
}

void SelectPowerUps(const BlockList& powerUps, SquareBlock& first, SquareBlock& second) {
    for (const SquareBlock& powerUp : powerUps) {
        if (!first.IsValid()) {
            first = powerUp;
        } else if (!second.IsValid()) {
            second = powerUp;
        }
    }
}

std::optional<MoveHint> FindBestMove(const BlockGrid& baseGrid, const BlockGrid& overlayGrid) {
    using namespace Blocks;
    SquareBlock first = SquareBlock::Invalid;
    SquareBlock second = SquareBlock::Invalid;
    SelectPowerUps(FindUncovered(baseGrid, overlayGrid, ColorBomb), first, second);
    SelectPowerUps(FindUncovered(baseGrid, overlayGrid, Bomb), first, second);
    SelectPowerUps(FindUncovered(baseGrid, overlayGrid, HorizontalRocket, VerticalRocket, Cross), first, second);

    if (second.IsValid()) return MoveHint{first.Cell(), second.Cell(), {first}, {second}, {first.Type, second.Type}};
    if (std::optional<MoveHint> shapeMove = FindBestShapeMove(baseGrid, overlayGrid)) return shapeMove;
    if (first.IsValid()) return MoveHint{first.Cell(), first.Cell(), {first}, {}, {first.Type}};
    return std::nullopt;
}

}  // namespace Nalvo::PuzzleCore::Grid::MoveSearch
