/*
 * Tries each ordered pair of equal blocks that can still grow and returns the drag with the best
 * score, or the deal button when there is no pair. BlocksThatCanGrow filters the board once, and
 * TargetsBeside rates both ends of a drag, so a pair is weighed in both directions.
 */
#include "playtest/Players/MergePlayer.h"

#include "PuzzleCore/Grid/Model/SquareGridHelper.h"
#include "PuzzleCore/Grid/SquareGrid.h"

namespace Nalvo::Playtest {

using namespace Grid;

namespace {

int TargetsBeside(const SquareBlock& block, const SquareGrid& board) {
    int count = 0;
    for (const GridCoordinate step : {GridCoordinate{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        const auto [x, y] = block.Cell() + step;
        // A neighbour that is both damageable and covered still counts once, so the result lies
        // between 0 and 4.
        count += SquareGridBlockChecks::CanMatchDamage(board.GetSquareBlock(x, y, true).Type) ||
                 SquareGridHelper::IsCovered(x, y, &board.OverlayGrid());
    }
    return count;
}

BlockList BlocksThatCanGrow(const SquareGrid& board) {
    BlockList blocks;
    for (const auto [x, y] : board.BaseGrid().Cells()) {
        const SquareBlock& block = board.BaseGrid()(x, y);
        if (!SquareGridBlockChecks::IsMergeBlock(block.Type) || board.HasOverlayBlock(x, y)) continue;
        if (board.Collapser()->GetNextMergeLevelType(block.Type) != BlockType::Invalid) blocks.push_back(block);
    }
    return blocks;
}

}  // namespace

std::optional<Move> MergePlayer::ChooseMove(const SquareGrid& board) {
    const BlockList blocks = BlocksThatCanGrow(board);
    Move best = Press{"Deal"};
    int bestScore = std::numeric_limits<int>::min();
    for (const SquareBlock& target : blocks) {
        for (const SquareBlock& dragged : blocks) {
            if (dragged.Type != target.Type || dragged.Cell() == target.Cell()) continue;

            // Of two equal merges, the one that keeps the better placed block for later.
            const int score = TargetsBeside(target, board) * 10 - TargetsBeside(dragged, board);
            // With at most 4 to subtract, the factor 10 lets the target decide first: 2 beside the
            // target and 4 beside the dragged block give 16, which beats 1 and 0 with 10. On a tie
            // the earlier pair stays.
            if (score <= bestScore) continue;
            bestScore = score;
            best = DragCell{dragged.Cell(), target.Cell()};
        }
    }
    return best;
}

}  // namespace Nalvo::Playtest
