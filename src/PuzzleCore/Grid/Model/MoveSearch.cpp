#include "PuzzleCore/Grid/Model/MoveSearch.h"

#include <algorithm>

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

std::optional<MoveHint> FindBestShapeMove(const BlockGrid& baseGrid, const BlockGrid& overlayGrid) {
    std::optional<MoveHint> best;
    int bestValue = 0;
    for (const MovableShape& shape : GetAllShapes(baseGrid, overlayGrid)) {
        const auto moves = FindAllValidMovesForShape(shape, baseGrid, overlayGrid);
        if (!moves) continue;
        for (const ShapeMove& move : *moves) {
            const int value = GetBlockCount(move.matchedSquareBlocks);
            if (value <= bestValue) continue;
            bestValue = value;
            best = MoveHint{.From = {move.originalX, move.originalY},
                            .Into = {move.targetX, move.targetY},
                            .FromGroup = move.originalShape,
                            .ToGroup = move.matchedSquareBlocks,
                            .Types = move.matchedBlockTypes};
        }
    }
    return best;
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

    BlockGrid lifted = baseGrid;
    for (const SquareBlock& block : shape.Blocks) Helper::SetEmptyBlock(block.X, block.Y, lifted);

    // Each landing is tried on the lifted grid itself and taken back, which keeps a trial to the size of the shape.
    std::vector<ShapeMove> moves;
    const SquareBlock& first = shape.Blocks.front();
    BlockList covered;
    BlockList group;
    for (const auto [x, y] : baseGrid.Cells()) {
        const GridCoordinate step{x - first.X, y - first.Y};
        if (!CanLand(shape.Blocks, step, lifted, overlayGrid)) continue;

        Land(shape.Blocks, step, lifted, covered);
        Helper::FindConnectedBlocks(lifted(x, y), lifted, &overlayGrid, group);
        const BlockType landedType = lifted(x, y).Type;
        TakeOff(covered, lifted);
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
