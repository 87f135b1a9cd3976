/*
 * Answers questions about the base and overlay grids and makes the basic edits to them. Edits pass
 * through one bounds-checked write that keeps each stored block's coordinates equal to its cell.
 * Group searches flood outward from a cell over blocks of one type, while the line checks look at
 * the overlay before the base layer. Apart from a per-thread set of visited cells that each group
 * search resets, the functions keep no state of their own.
 */
#include "PuzzleCore/Grid/Model/SquareGridHelper.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Log.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Core/Random.h"

namespace Nalvo::PuzzleCore::Grid::SquareGridHelper {

using namespace SquareGridBlockChecks;

namespace {

// Ends the walk in PickGapBesideBlock when no gap of the line has a block next to it, as on an
// empty board.
constexpr int MostGapRejections = 100;

/// From one of the three covered cells of a two-by-two block to its origin.
constexpr GridCoordinate StepsToOrigin[] = {{-1, -1}, {-1, 0}, {0, -1}};

/// Up, down, right, left. The order of a group's blocks follows from it.
constexpr GridCoordinate SearchSteps[] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};

struct Neighbour {
    SquareGridDirection Direction;
    GridCoordinate Step;
};

// Rows count upward, so Bottom steps to y - 1. Both the edge mask and the protector search take
// their steps from this table.
constexpr Neighbour Neighbours[] = {
    {SquareGridDirection::Right, {1, 0}},   {SquareGridDirection::BottomRight, {1, -1}},
    {SquareGridDirection::Bottom, {0, -1}}, {SquareGridDirection::BottomLeft, {-1, -1}},
    {SquareGridDirection::Left, {-1, 0}},   {SquareGridDirection::TopLeft, {-1, 1}},
    {SquareGridDirection::Top, {0, 1}},     {SquareGridDirection::TopRight, {1, 1}},
};

// An origin is the lower left cell, so for a covered cell (4, 7) the candidates are (3, 6), (3, 7)
// and (4, 6), in that order. Returns Invalid when none passes the test.
SquareBlock FindOrigin(GridCoordinate coveredCell, const BlockGrid& grid, const auto& isOrigin) {
    for (const GridCoordinate step : StepsToOrigin) {
        const auto [x, y] = coveredCell + step;
        if (grid.Contains(x, y) && isOrigin(grid(x, y))) return grid(x, y);
    }
    return SquareBlock::Invalid;
}

int CountTypesOnLine(const GridRect& line, const BlockGrid& grid, const BlockGrid& overlayGrid,
                     std::span<const BlockType> blockTypes) {
    int count = 0;
    for (const auto [x, y] : line) {
        for (const BlockGrid* layer : {&overlayGrid, &grid}) {
            const SquareBlock block = GetSquareBlock(x, y, *layer);
            // Each layer counts for itself: a box under mist adds 2 when both types are asked for.
            // A listed type outside the collapsable family adds nothing.
            if (CountAsTetrisCollapsable(block.Type) && IsBlockOfType(block, blockTypes)) ++count;
        }
    }
    return count;
}

struct LineGaps {
    std::vector<GridCoordinate> Gaps;
    GridCoordinate Step;  ///< from one cell of the line to the next
    // Starts below 0 so that even a line with no filled cell beats having no line.
    int FilledCount = -1;
};

LineGaps FindFullestLineWithGaps(const BlockGrid& grid, const BlockGrid& overlayGrid) {
    LineGaps fullest;
    const auto consider = [&](const GridRect& line, GridCoordinate step) {
        LineGaps candidate{.Step = step, .FilledCount = 0};
        for (const auto [x, y] : line) {
            if (IsFree(x, y, grid, overlayGrid)) {
                candidate.Gaps.push_back({x, y});
            } else {
                ++candidate.FilledCount;
            }
        }
        // A full line has no gap to offer and is passed over. The count is absolute, so a column
        // with 8 filled and 2 free beats a row with 7 filled and 1 free. On a tie the earlier line
        // stays: rows before columns, lowest and leftmost first.
        if (!candidate.Gaps.empty() && candidate.FilledCount > fullest.FilledCount) fullest = std::move(candidate);
    };
    for (int y = 0; y < grid.Height(); ++y) consider(grid.Row(y), {1, 0});
    for (int x = 0; x < grid.Width(); ++x) consider(grid.Column(x), {0, 1});
    return fullest;
}

// Starts at a random gap and steps through the others, wrapping round, until one has a block next
// to it along the line. With blocks at 0 and 1 and gaps at 2, 3 and 4, a start at 3 moves to 4 and
// then to 2, which is taken. The line must have at least one gap.
GridCoordinate PickGapBesideBlock(const LineGaps& line, const BlockGrid& grid) {
    auto index = static_cast<std::size_t>(Random::Range(0, static_cast<int>(line.Gaps.size())));
    for (int rejections = 0; rejections < MostGapRejections; ++rejections) {
        const auto [x, y] = line.Gaps[index];
        if (GetSquareBlock(x - line.Step.x, y - line.Step.y, grid).IsOccupied()) break;
        if (GetSquareBlock(x + line.Step.x, y + line.Step.y, grid).IsOccupied()) break;
        index = (index + 1) % line.Gaps.size();
    }
    return line.Gaps[index];
}

}  // namespace

SquareBlock GetTwoByTwo(int x, int y, const BlockGrid& grid) {
    // Only an empty cell can be a covered one; the origin cell itself holds the block and so gives
    // Invalid.
    if (!GetSquareBlock(x, y, grid, true).IsEmpty()) return SquareBlock::Invalid;
    return FindOrigin({x, y}, grid, [](const SquareBlock& stored) { return IsTwoByTwo(stored.Type); });
}

SquareBlock GetOriginOfTwoByTwo(const SquareBlock& block, const BlockGrid& grid) {
    // Matches by Id and not by type, since two such blocks can stand side by side. When no
    // candidate shares the Id, the block already stands at its origin and is returned itself.
    if (!IsTwoByTwo(block.Type)) return SquareBlock::Invalid;
    const SquareBlock origin =
        FindOrigin(block.Cell(), grid, [&block](const SquareBlock& stored) { return stored.Id == block.Id; });
    return origin.IsValid() ? origin : block;
}

bool HasTwoByTwoBlockOverlay(const SquareBlock& block, const BlockGrid& baseGrid, const BlockGrid& overlayGrid) {
    // Expects a two-by-two block, in any of its cells. From the origin (3, 6) the cells looked at
    // are (3, 6), (4, 6), (3, 7) and (4, 7).
    const GridRect cells = GridRect::Square(GetOriginOfTwoByTwo(block, baseGrid).Cell(), 2);
    return std::ranges::any_of(
        cells, [&overlayGrid](GridCoordinate cell) { return !GetSquareBlock(cell.x, cell.y, overlayGrid).IsEmpty(); });
}

// Hidden cells are passed over like empty ones, so blocks can fall through them. The loop needs no
// height check: above the top row the read gives Invalid, which ends it.
SquareBlock FindNextBlockFromAbove(const SquareBlock& fromSquareBlock, const BlockGrid& grid) {
    for (int y = fromSquareBlock.Y + 1;; ++y) {
        const SquareBlock block = GetSquareBlock(fromSquareBlock.X, y, grid);
        if (!IsOneOf(block.Type, BlockType::Empty, BlockType::HideTile)) return block;
    }
}

void SetBlock(int x, int y, const SquareBlock& block, BlockGrid& grid) {
    // A write outside the board is dropped without notice, and At gives the stored copy the
    // coordinates of its new cell.
    if (grid.Contains(x, y)) grid(x, y) = block.At(x, y);
}

void SetEmptyBlock(int x, int y, BlockGrid& grid) {
    SetBlock(x, y, SquareBlock(), grid);
}

void SetOrIncreaseBlockValue(int x, int y, const SquareBlock& block, BlockGrid& grid) {
    if (grid.Contains(x, y) && grid(x, y).Type == block.Type) {
        // The block already there keeps its Id and only gains value: 2 and 3 become 5. A different
        // type is replaced outright.
        grid(x, y).AddValue(block.Value);
    } else {
        SetBlock(x, y, block, grid);
    }
}

// Takes both blocks by value, because the first write would otherwise change a block referenced
// inside the grid. Only the target's type is checked, so a refusal leaves the grid untouched.
bool SwapBlocks(SquareBlock fromSquareBlock, SquareBlock toSquareBlock, BlockGrid& grid, bool forceSwap) {
    if (!forceSwap && !AllowSwapping(toSquareBlock.Type)) return false;
    SetBlock(fromSquareBlock.X, fromSquareBlock.Y, toSquareBlock, grid);
    // Written last, so that it is the one that stays when both name the same cell.
    SetBlock(toSquareBlock.X, toSquareBlock.Y, fromSquareBlock, grid);
    return true;
}

bool FindConnectedBlocks(const SquareBlock& fromSquareBlock, const BlockGrid& grid, const BlockGrid* overlayGrid,
                         BlockList& foundTiles) {
    const SquareBlock start = fromSquareBlock;  // which may be an element of the list
    foundTiles.clear();
    if (start.IsEmpty()) return false;

    // Kept between searches, so that each costs the size of its group and not of the grid.
    thread_local CellSet traversedTiles;
    traversedTiles.Reset(grid.Width(), grid.Height());
    // The type comes from the given block but the cells from the grid, so a block that no longer
    // matches its cell finds nothing.
    return FindTileGroup(start.Type, start.X, start.Y, grid, overlayGrid, traversedTiles, foundTiles, 0);
}

// Searches depth first. The start is listed first and every other block only after the search
// beyond it: three in a row, entered from the left at x = 0, come out as 0, 2, 1. The result tells
// whether this cell joined, so a lone block also gives true.
bool FindTileGroup(BlockType type, int x, int y, const BlockGrid& grid, const BlockGrid* overlayGrid,
                   CellSet& traversedTiles, BlockList& foundTiles, int step) {
    // Limits the depth of the recursion, not the group's size. The caller ignores the result of a
    // neighbour, so a group cut off here is returned shortened and not as a failure.
    if (step > DeepestSearchStep) {
        Log::Info("Reached step 500");
        return false;
    }
    const SquareBlock block = GetSquareBlock(x, y, grid);
    if (!block.IsValid() || block.Type != type) return false;
    if (traversedTiles.Contains(x, y) || IsCovered(x, y, overlayGrid)) return false;

    // Marked before the recursion; otherwise two neighbours would keep calling each other down to
    // the depth limit.
    traversedTiles.Add(x, y);
    if (step == 0) foundTiles.push_back(block);
    for (const auto [stepX, stepY] : SearchSteps) {
        FindTileGroup(type, x + stepX, y + stepY, grid, overlayGrid, traversedTiles, foundTiles, step + 1);
    }
    if (step > 0) foundTiles.push_back(block);
    return true;
}

SquareGridDirection GetConnectedEdges(const BlockGrid& grid, const BlockGrid* overlayGrid,
                                      const SquareBlock& currentBlock, int x, int y) {
    SquareGridDirection edges = SquareGridDirection::None;
    // The comparison with Empty also rules out the negative placeholders, which would otherwise
    // connect to their like.
    if (!currentBlock.IsValid() || currentBlock.Type <= BlockType::Empty || IsCovered(x, y, overlayGrid)) return edges;
    for (const auto& [direction, step] : Neighbours) {
        // Looks around the given cell and not the block's own. Equal blocks to the right, above
        // and at the top right give 1 + 64 + 128 = 193; a diagonal is set whether or not its sides
        // are.
        if (GetSquareBlock(x + step.x, y + step.y, grid, overlayGrid).Type == currentBlock.Type) {
            edges = edges | direction;
        }
    }
    return edges;
}

SquareGridDirection GetConnectedEdges(const BlockGrid& grid, const SquareBlock& currentBlock, int x, int y) {
    return GetConnectedEdges(grid, nullptr, currentBlock, x, y);
}

int GetBlockCount(std::span<const SquareBlock> blocks, bool countArrayLength) {
    // Blocks with the values 1, 1 and 3 count as 3 by length and as 5 by value.
    if (countArrayLength) return static_cast<int>(blocks.size());
    int sum = 0;
    for (const SquareBlock& block : blocks) sum = Engine::AddSaturating(sum, block.Value);
    return sum;
}

bool IsBlockOfType(const SquareBlock& block, std::span<const BlockType> blockTypes) {
    return std::ranges::find(blockTypes, block.Type) != blockTypes.end();
}

OrderedMap<BlockType, int> GetBlockCountOnGrid(const BlockGrid& grid) {
    OrderedMap<BlockType, int> counts;
    // Empty cells are counted under their own type, while a type that the board lacks has no
    // entry.
    for (const auto [x, y] : grid.Cells()) ++counts[GetSquareBlock(x, y, grid).Type];
    return counts;
}

float GetBoardFillPercentage(const BlockGrid& grid) {
    int filledCount = 0;
    int shownCount = 0;
    for (const auto [x, y] : grid.Cells()) {
        const SquareBlock block = GetSquareBlock(x, y, grid);
        if (!block.IsEmpty()) ++filledCount;
        if (block.Type != BlockType::HideTile) ++shownCount;
    }
    // The result is a fraction: 16 filled cells of 64, none hidden, give 0.25. A board with no
    // shown cell gives 0 instead of dividing by zero.
    return shownCount == 0 ? 0.0f : static_cast<float>(filledCount) / static_cast<float>(shownCount);
}

int GetBlockTypeCountFromRow(int row, const BlockGrid& grid, const BlockGrid& overlayGrid,
                             std::span<const BlockType> blockTypes) {
    return CountTypesOnLine(grid.Row(row), grid, overlayGrid, blockTypes);
}

int GetBlockTypeCountFromColumn(int column, const BlockGrid& grid, const BlockGrid& overlayGrid,
                                std::span<const BlockType> blockTypes) {
    return CountTypesOnLine(grid.Column(column), grid, overlayGrid, blockTypes);
}

SquareBlock GetFillingBlock(int x, int y, const BlockGrid& grid, const BlockGrid& overlayGrid) {
    // The overlay comes first, so mist answers for the block under it. A firefly fills nothing,
    // and the base block below it is asked instead.
    for (const BlockGrid* layer : {&overlayGrid, &grid}) {
        const SquareBlock block = GetSquareBlock(x, y, *layer);
        if (CountAsTetrisCollapsable(block.Type)) return block;
    }
    return SquareBlock::Invalid;
}

bool IsAreaFull(const GridRect& area, const BlockGrid& grid, const BlockGrid& overlayGrid) {
    // An area that hangs over the edge is not full, as its outer cells read as Invalid; an area
    // without cells counts as full.
    return std::ranges::all_of(
        area, [&](GridCoordinate cell) { return GetFillingBlock(cell.x, cell.y, grid, overlayGrid).IsValid(); });
}

bool IsRowFull(int row, const BlockGrid& grid, const BlockGrid& overlayGrid) {
    return IsAreaFull(grid.Row(row), grid, overlayGrid);
}

bool IsColumnFull(int column, const BlockGrid& grid, const BlockGrid& overlayGrid) {
    return IsAreaFull(grid.Column(column), grid, overlayGrid);
}

// Walks away from the block through protectable ones until something else turns up. A box gives
// its type and any other block gives Invalid. Running off the board gives Wall, so the edge
// protects as a box does.
BlockType FindNextProtectBlock(const SquareBlock& block, const BlockGrid& grid, SquareGridDirection direction) {
    const auto* neighbour = std::ranges::find(Neighbours, direction, &Neighbour::Direction);
    // None and combined masks such as Right | Top are not in the table; single diagonals are, and
    // are turned away below.
    if (neighbour == std::end(Neighbours)) return BlockType::Invalid;
    const GridCoordinate step = neighbour->Step;
    if (step.x != 0 && step.y != 0) return BlockType::Invalid;

    for (GridCoordinate cell = block.Cell() + step; grid.Contains(cell.x, cell.y); cell = cell + step) {
        const BlockType type = GetSquareBlock(cell.x, cell.y, grid).Type;
        if (CanProtect(type)) return type;
        if (!IsProtectableBlock(type)) return BlockType::Invalid;
    }
    return Blocks::Wall;
}

SquareBlock FindEmptyBlockFromMostFilledRowOrColumn(const SquareBlock& targetBlock, const BlockGrid& grid,
                                                    const BlockGrid& overlayGrid) {
    const LineGaps line = FindFullestLineWithGaps(grid, overlayGrid);
    // When no line has a gap, the target's own cell is the answer. Only the cell is searched for;
    // the type, id and value returned are fixed.
    const auto [x, y] = line.Gaps.empty() ? targetBlock.Cell() : PickGapBesideBlock(line, grid);
    return {x, y, BlockType::BlockOne, 0, 0};
}

float GetGridDistance(int x, int y, int otherX, int otherY) {
    const auto across = static_cast<float>(otherX - x);
    const auto up = static_cast<float>(otherY - y);
    // From (0, 0) to (3, 4) the distance is 5.
    return std::sqrt(across * across + up * up);
}

BlockType ConvertMergeBlockIdToType(int mergeBlockId) {
    // Adds the flag where the function below takes it away, so id 7 becomes the flag plus 7 and
    // turns back into 7. Saturation keeps extreme ids from wrapping.
    return ToBlockType(Engine::AddSaturating(mergeBlockId, ToNumber(BlockType::MergeBlockFlag)));
}

int ConvertMergeBlockTypeToId(BlockType mergeBlockType) {
    // A type numbered below the flag gives a negative id.
    return Engine::AddSaturating(ToNumber(mergeBlockType), -ToNumber(BlockType::MergeBlockFlag));
}

}  // namespace Nalvo::PuzzleCore::Grid::SquareGridHelper
