#pragma once

#include <optional>
#include <vector>

#include "PuzzleCore/Grid/Model/SquareBlock.h"

/// The arithmetic of the storage. A stack is a block off the board whose `Value` is its amount.
/// A threshold below 1 is never reached.
namespace Nalvo::PuzzleCore::Stacks {

/// The stacks of a storage, from slot 0 on.
using StackList = std::vector<Grid::SquareBlock>;

constexpr Grid::SquareBlock NewSquareBlock(Grid::BlockType blockType, int blockAmount) {
    return {-1, -1, blockType, 0, blockAmount};
}

/// The slot after the first run of this colour; the end when there is none.
int GetInsertIndexForBlock(const StackList& stacks, Grid::BlockType blockType);

/// Adds a stack beside those of its colour, and gives its slot.
int InsertStack(StackList& stacks, Grid::BlockType blockType, int blockAmount);

/// The last slot that holds the threshold by itself.
std::optional<int> FindSlotToCollect(const StackList& stacks, int threshold);

/// Takes the threshold off a stack, which leaves its slot when nothing remains.
void CollectSlot(StackList& stacks, int slot, int threshold);

/// The slots, in rising order, of the first colour whose stacks add up to the threshold; empty when none does.
std::vector<int> FindSlotsToCombine(const StackList& stacks, int threshold);

/// Replaces those stacks by one of exactly the threshold in the first of their slots, followed by what is left over.
void CombineSlots(StackList& stacks, const std::vector<int>& slots, int threshold);

}  // namespace Nalvo::PuzzleCore::Stacks
