/*
 * Keeps a board as two flat lists of cells and guards each access by coordinates. GetBlockType and
 * SetBlockType go through IndexOf, which gives no index while the base list does not match the
 * size, so a malformed board ignores writes. The overlay list has its own bounds checks, since
 * IsValid looks only at the base.
 */
#include "PuzzleCore/Grid/Levels/SquareGridData.h"

#include <algorithm>
#include <cstdint>

#include "Puzzle/Utils/ArrayUtils.h"
#include "PuzzleCore/Grid/Model/SquareGridBlockChecks.h"

namespace Nalvo::PuzzleCore::Grid {

// The overlay copies GridBlocks, which works because members are initialised in the order of their
// declaration and GridBlocks is declared first.
SquareGridData::SquareGridData(int width, int height, int movesAmount, int difficulty)
    : Difficulty(difficulty),
      MovesAmount(movesAmount),
      GridWidth(width),
      GridHeight(height),
      GridBlocks(static_cast<std::size_t>(width * height), BlockType::Empty),
      OverlayGridBlocks(GridBlocks) {}

bool SquareGridData::IsValid() const {
    // The 64-bit product cannot overflow, whatever two sizes a text gives. The emptiness test
    // refuses a 0 by 0 board, whose 0 entries would otherwise match.
    return !GridBlocks.empty() && std::ssize(GridBlocks) == std::int64_t{GridWidth} * GridHeight;
}

bool SquareGridData::HasPlayableSize() const {
    return std::min(GridWidth, GridHeight) >= 1 && std::max(GridWidth, GridHeight) <= LongestSide;
}

BlockType SquareGridData::GetBlockType(int x, int y, int layer) const {
    const std::optional<int> index = IndexOf(x, y);
    if (index && layer == BaseLayer) return GridBlocks[static_cast<std::size_t>(*index)];
    if (index && layer == OverlayLayer) return GetOverlayBlockType(*index);
    return BlockType::RandomBlock;
}

void SquareGridData::SetBlockType(int x, int y, BlockType blockType, int intoLayer) {
    const std::optional<int> index = IndexOf(x, y);
    // The layer is worked out from the type only when the caller passes a negative one; a layer
    // other than the two known ones writes nothing.
    const int layer = intoLayer < 0 ? SquareGridBlockChecks::GetBlockLayer(blockType) : intoLayer;
    if (index && layer == BaseLayer) GridBlocks[static_cast<std::size_t>(*index)] = blockType;
    if (index && layer == OverlayLayer) SetOverlayBlockType(*index, blockType);
}

BlockType SquareGridData::GetOverlayBlockType(int index) const {
    const bool isStored = index >= 0 && index < std::ssize(OverlayGridBlocks);
    return isStored ? OverlayGridBlocks[static_cast<std::size_t>(index)] : BlockType::Empty;
}

void SquareGridData::SetOverlayBlockType(int index, BlockType blockType) {
    if (index < 0 || index >= std::ssize(OverlayGridBlocks)) return;
    OverlayGridBlocks[static_cast<std::size_t>(index)] = blockType;
}

std::optional<int> SquareGridData::IndexOf(int x, int y) const {
    if (!IsValid() || x < 0 || x >= GridWidth || y < 0 || y >= GridHeight) return std::nullopt;
    return Puzzle::Utils::ArrayUtils::Convert2dTo1d(x, y, GridWidth);
}

}  // namespace Nalvo::PuzzleCore::Grid
