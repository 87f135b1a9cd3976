/*
 * Runs a drag that lifts a connected group, or a lone power-up, and drops it by swapping cells of
 * the board. StartDrag picks the blocks and the highlights, and EndDrag sets the final hover tile,
 * tries to commit and counts a move on success. Drop sends a lone power-up to DropPowerUp and
 * other shapes to SwapShape, and onlyValidate tells a trial from the real drop. Power-ups that go
 * off, whether dropped, tapped or hit by a shape, pass through ActivatePowerUp into the board's
 * queue.
 */
#include "PuzzleCore/ShiftMerge/ShiftMergeDragHandler.h"

#include <algorithm>
#include <array>

#include "Engine/Core/Time.h"
#include "PuzzleCore/Grid/Model/BlockSet.h"
#include "PuzzleCore/Grid/Model/MoveSearch.h"
#include "PuzzleCore/Grid/Model/SquareGridHelper.h"
#include "PuzzleCore/Grid/PowerUps/SquareGridPowerUpHandler.h"
#include "PuzzleCore/Grid/SquareGrid.h"
#include "PuzzleCore/Grid/SquareTile.h"

namespace Nalvo::PuzzleCore::ShiftMerge {

using namespace Grid;
using namespace SquareGridBlockChecks;
namespace RuleNames = Rules::RuleNames;

namespace {

// A press held this long or longer counts as a drop, even if the finger never left the block.
constexpr double LongestTapSeconds = 0.5;

/// Left, right, up, down: the order in which equal power-ups are preferred.
std::array<SquareBlock, 4> NeighboursOf(const SquareBlock& block, const SquareGrid& board) {
    const auto at = [&](int right, int up) { return board.GetSquareBlock(block.X + right, block.Y + up, false); };
    return {at(-1, 0), at(1, 0), at(0, 1), at(0, -1)};
}

}  // namespace

void ShiftMergeDragHandler::StartDrag(const Ref<ITile>& fromTile) {
    const SquareBlock block = BlockToPickUp(*fromTile);
    if (!IsDraggable(block.Type)) return;

    BlockList group;
    if (!SquareGridHelper::FindConnectedBlocks(block, Board().BaseGrid(), Board().OverlayGridForGroups(), group))
        return;
    const auto isCovered = [this](const SquareBlock& member) { return Board().HasOverlayBlock(member.X, member.Y); };
    // One covered member keeps the whole group from being lifted.
    if (std::ranges::any_of(group, isCovered)) return;

    // A power-up travels alone, whatever was found connected to it.
    if (IsPowerUp(block.Type)) group = {block};
    // Has to come before the group is moved into the drag shape.
    m_highlightBlocks = FindBlocksToJoin(group);
    ComposeDragShape(fromTile, std::move(group));
}

void ShiftMergeDragHandler::EndDrag(const Ref<ITile>& toTile) {
    if (!IsDragging()) return;

    // The finger may have reached this tile without a drag event on it.
    DragShape().SetHoverTile(toTile, true, Board().IsTutorialActive());
    m_highlightBlocks.clear();

    // A refused drop still reaches FinishDrag, so the drag ends either way; only a committed one
    // costs a move.
    const bool isCommitted = TryCommit(toTile);
    if (!isCommitted && LastSwapResult() == SwapResult::InvalidCollapse)
        Board().ShowMessage(toTile, "Match 5+").Forget();
    FinishDrag();
    if (isCommitted) Board().MoveUsed();
}

// The span views m_highlightBlocks without owning it, so it must not be kept across a StartDrag or
// EndDrag, which change the list.
std::span<const SquareBlock> ShiftMergeDragHandler::GetHighlightBlocks() const {
    return IsDragging() ? std::span(m_highlightBlocks) : std::span<const SquareBlock>();
}

SwapResult ShiftMergeDragHandler::Drop(const Shape::BlockShape& shape, const SquareBlock& target, bool onlyValidate) {
    return shape.IsSinglePowerUp() ? DropPowerUp(shape, target, onlyValidate) : SwapShape(shape, target, onlyValidate);
}

SwapResult ShiftMergeDragHandler::DropPowerUp(const Shape::BlockShape& shape, SquareBlock target, bool onlyValidate) {
    const Ref<SquareTile> pivot = shape.PivotTile().As<SquareTile>();
    if (!pivot) return SwapResult::Invalid;

    // A release after 0.4 seconds without leaving the block is a tap; after 0.5 seconds it is a
    // drop.
    const bool isTap = !pivot->DidDragExitBlockAfterDrag() && Time::Now() - DragStarted() < LongestTapSeconds;
    // A tap is refused while the tutorial is active. A drop needs a power-up or a matchable block
    // under it.
    const bool isAllowed = isTap ? !Board().IsTutorialActive() : IsPowerUp(target.Type) || IsMatchable(target.Type);
    if (!isAllowed) return SwapResult::InvalidPowerUp;
    if (onlyValidate) return SwapResult::ValidPowerUpDrop;

    const SquareBlock& lifted = shape.Blocks().front();
    // A neighbour is sought only when the power-up comes down on its own cell. Dropped elsewhere,
    // it can combine with the target itself.
    const SquareBlock partner = target.Cell() == lifted.Cell() ? FindAdjacentPowerUp(target) : SquareBlock::Invalid;
    if (partner.IsValid()) {
        // The neighbour is swapped into the target cell first, and the pair then goes off there,
        // since the lifted block has that same cell.
        SquareGrid::SwapBlocks(partner, target, Board().GetCurrentGrid(false), false);
        ActivatePowerUp(partner.Type, lifted);
    } else {
        ActivatePowerUp(lifted.Type, target);
    }
    return SwapResult::ValidPowerUpDrop;
}

SwapResult ShiftMergeDragHandler::SwapShape(const Shape::BlockShape& shape, const SquareBlock& toSquareBlock,
                                            bool onlyValidate) {
    if (!toSquareBlock.IsValid()) return SwapResult::InvalidBlock;
    const SquareBlock& first = shape.Blocks().front();
    // With the pivot at (2, 3) and the target at (4, 3) the shift is (2, 0), so a member at (2, 4)
    // lands on (4, 4).
    const GridCoordinate shift{toSquareBlock.X - shape.PivotX(), toSquareBlock.Y - shape.PivotY()};
    // Reads the board at the moment of the call: before a swap it gives the block lying there,
    // after it the one that has landed.
    const auto landingOf = [&](const SquareBlock& block) {
        return Board().GetSquareBlock(block.X + shift.x, block.Y + shift.y, false);
    };

    BlockList powerUpsHit;
    int contacts = 0;
    // The order matters where a shape lands on its own cells. For a row A A B and a shift of one
    // to the right, moving the right A first gives A B A and then B A A; starting with the left A
    // would end at A B A.
    for (const SquareBlock& block : shape.GetSortedTiles(shift.x, shift.y)) {
        const SquareBlock source = Board().GetSquareBlock(block.X, block.Y, true);
        const SquareBlock landing = landingOf(block);
        if (!source.IsValid() || !landing.IsValid()) return SwapResult::InvalidBlock;
        // While validating, a power-up under a member settles the answer, and the contact and
        // collapse checks below are not reached.
        if (onlyValidate && IsPowerUp(landing.Type)) return SwapResult::ValidDrop;

        const bool hasLanded = SquareGrid::SwapBlocks(source, landing, Board().GetCurrentGrid(false), true);
        if (!hasLanded && onlyValidate) return SwapResult::InvalidSwap;
        // Counted as each member lands, on the board as it is then. Three in a row, landing from
        // one end with none of their colour around, give 0, 1 and 1, which is the block count less
        // one. One more block of that colour beside them makes the sum 3.
        contacts += GetSquareBlockAdjacentToBlockTypeAmount(landing, first.Type);
        // The landing block was read before the swap, so it still has the type of what lay there.
        if (hasLanded && IsPowerUp(landing.Type)) powerUpsHit.push_back(landing);
    }

    // A group without a loop touches itself once for each block after the first. Any more, and it has joined something.
    if (toSquareBlock.Type != first.Type && contacts == shape.BlockCount() - 1) return SwapResult::InvalidAdjacent;
    // Testing from one member is enough, as the search takes in the blocks connected to it.
    if (Board().IsRuleOn(RuleNames::MoveRequiresCollapse) && !WouldCollapse(landingOf(first))) {
        return SwapResult::InvalidCollapse;
    }

    // Queued after the last check, so a refused drop sets off none of the power-ups it hit. The
    // list is empty while validating, because the first power-up returns early.
    for (const SquareBlock& powerUp : powerUpsHit) ActivatePowerUp(powerUp.Type, powerUp);
    return SwapResult::ValidDrop;
}

// The lifted list must not be empty, as its first block gives the type to look for.
BlockList ShiftMergeDragHandler::FindBlocksToJoin(const BlockList& lifted) const {
    const BlockGrid& grid = Board().BaseGrid();
    const BlockType type = lifted.front().Type;
    const auto moves = MoveSearch::FindAllValidMovesForShape({type, lifted}, grid, Board().OverlayGrid());
    if (!moves) return {};

    // Several moves can match the same block, hence a set.
    BlockSet blocks;
    for (const ShapeMove& move : *moves) {
        for (const SquareBlock& block : move.matchedSquareBlocks) {
            if (grid(block.X, block.Y).Type == type) blocks.TryAdd(block);
        }
    }
    return blocks.List();
}

// Looks at the current grid, so SwapShape calls it after the members have landed. A group of
// exactly the minimum amount is enough.
bool ShiftMergeDragHandler::WouldCollapse(const SquareBlock& landed) const {
    BlockList group;
    const BlockGrid& grid = Board().GetCurrentGrid(false);
    const bool countsCells = !Board().IsRuleOn(RuleNames::MatchOverlappedBlocks);
    return SquareGridHelper::FindConnectedBlocks(landed, grid, Board().OverlayGridForGroups(), group) &&
           SquareGridHelper::GetBlockCount(group, countsCells) >= Board().IntRule(RuleNames::CollapseBlockMinAmount);
}

SquareBlock ShiftMergeDragHandler::FindAdjacentPowerUp(const SquareBlock& block) const {
    SquareBlock strongest = SquareBlock::Invalid;
    for (const SquareBlock& neighbour : NeighboursOf(block, Board())) {
        // Types above PowerUpSeven are passed over, even where they count as power-ups.
        const bool combines = IsPowerUp(neighbour.Type) && neighbour.Type <= BlockType::PowerUpSeven;
        // The strict comparison keeps the first of equals: with the same type on the left and
        // above, the left one is taken.
        if (combines && neighbour.Type > strongest.Type) strongest = neighbour;
    }
    return strongest;
}

// The block is taken by value because its type is overwritten with the power-up that goes off,
// while its cell says where. A combined type of Empty means that the two do not combine; the
// power-up then keeps its own type, and the type it met is passed along as the partner.
void ShiftMergeDragHandler::ActivatePowerUp(BlockType powerUpType, SquareBlock onSquareBlock) const {
    const auto [dragged, combined] = SquareGridPowerUpHandler::TryCombinePowerUps(powerUpType, onSquareBlock.Type);
    const bool isCombined = combined != BlockType::Empty;
    const BlockType partner = isCombined ? dragged : onSquareBlock.Type;
    onSquareBlock.Type = isCombined ? combined : powerUpType;
    Board().PowerUpHandler()->AddPowerUpToQueue(onSquareBlock, partner, true);
}

int ShiftMergeDragHandler::GetSquareBlockAdjacentToBlockTypeAmount(const SquareBlock& block, BlockType type) const {
    return static_cast<int>(std::ranges::count(NeighboursOf(block, Board()), type, &SquareBlock::Type));
}

}  // namespace Nalvo::PuzzleCore::ShiftMerge
