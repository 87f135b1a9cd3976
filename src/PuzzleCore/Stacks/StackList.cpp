/*
 * Keeps stacks of one colour side by side and takes threshold-sized amounts out of the list. The
 * Find functions only read and return slots, on which CollectSlot and CombineSlots then act. An
 * insertion or removal can shift the slots, so a result has to be used before the list changes
 * again.
 */
#include "PuzzleCore/Stacks/StackList.h"

#include <algorithm>

namespace Nalvo::PuzzleCore::Stacks {

using Grid::BlockType;
using Grid::SquareBlock;

// For red, red, blue, red the index is 2 for red, 3 for blue and 4 for a colour not in the list.
int GetInsertIndexForBlock(const StackList& stacks, BlockType blockType) {
    const auto hasColor = [blockType](const SquareBlock& stack) { return stack.Type == blockType; };
    const auto endOfRun = std::find_if_not(std::ranges::find_if(stacks, hasColor), stacks.end(), hasColor);
    return static_cast<int>(endOfRun - stacks.begin());
}

int InsertStack(StackList& stacks, BlockType blockType, int blockAmount) {
    const int slot = GetInsertIndexForBlock(stacks, blockType);
    stacks.insert(stacks.begin() + slot, NewSquareBlock(blockType, blockAmount));
    return slot;
}

std::optional<int> FindSlotToCollect(const StackList& stacks, int threshold) {
    if (threshold < 1) return std::nullopt;
    // Amounts 5, 7, 2 with a threshold of 5 give slot 1.
    for (int slot = static_cast<int>(stacks.size()) - 1; slot >= 0; --slot) {
        if (stacks.begin()[slot].Value >= threshold) return slot;
    }
    return std::nullopt;
}

void CollectSlot(StackList& stacks, int slot, int threshold) {
    const auto stack = stacks.begin() + slot;
    // The slot must hold at least the threshold, or a negative amount would stay in the list.
    stack->Value -= threshold;
    if (stack->Value == 0) stacks.erase(stack);
}

std::vector<int> FindSlotsToCombine(const StackList& stacks, int threshold) {
    if (threshold < 1) return {};
    for (auto last = stacks.begin(); last != stacks.end(); ++last) {
        int sum = 0;
        // Adds up one colour from slot 0 to this one, so the colour that gets there at the
        // earliest slot wins. Red 2, blue 3, red 2, blue 1 with a threshold of 4 gives slots 0 and
        // 2.
        for (auto stack = stacks.begin(); stack <= last; ++stack) sum += stack->Type == last->Type ? stack->Value : 0;
        if (sum < threshold) continue;

        std::vector<int> slots;
        for (auto stack = stacks.begin(); stack <= last; ++stack) {
            if (stack->Type == last->Type) slots.push_back(static_cast<int>(stack - stacks.begin()));
        }
        return slots;
    }
    return {};
}

void CombineSlots(StackList& stacks, const std::vector<int>& slots, int threshold) {
    const BlockType color = stacks.begin()[slots.front()].Type;
    int sum = 0;
    // Erasing from the highest slot down keeps the lower slot numbers valid.
    for (auto slot = slots.rbegin(); slot != slots.rend(); ++slot) {
        sum += stacks.begin()[*slot].Value;
        stacks.erase(stacks.begin() + *slot);
    }
    const auto combined = stacks.insert(stacks.begin() + slots.front(), NewSquareBlock(color, threshold));
    // A sum of 7 with a threshold of 5 leaves stacks of 5 and 2.
    if (sum > threshold) stacks.insert(combined + 1, NewSquareBlock(color, sum - threshold));
}

}  // namespace Nalvo::PuzzleCore::Stacks
