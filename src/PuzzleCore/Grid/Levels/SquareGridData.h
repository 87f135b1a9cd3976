#pragma once

#include <optional>
#include <vector>

#include "PuzzleCore/Grid/Model/BlockType.h"

namespace Nalvo::PuzzleCore::Grid {

/// The board of a level text: its size, its moves, and its two layers of cells, row by row from the bottom.
struct SquareGridData {
    static constexpr int LongestSide = 100;

    SquareGridData() = default;

    /// An empty board.
    SquareGridData(int width, int height, int movesAmount, int difficulty);

    /// Whether the base layer has one entry for each cell.
    bool IsValid() const;
    bool HasPlayableSize() const;

    /// `RandomBlock` (-1) outside the grid, for another layer, and while the data is not valid.
    BlockType GetBlockType(int x, int y, int layer) const;

    /// A negative layer stands for the one that the type belongs in.
    void SetBlockType(int x, int y, BlockType blockType, int intoLayer);

    // The overlay layer may be short or absent: what it lacks reads as `Empty` and is not written.
    BlockType GetOverlayBlockType(int index) const;
    void SetOverlayBlockType(int index, BlockType blockType);

    int Difficulty = 0;
    int MovesAmount = 0;
    int GridWidth = 0;
    int GridHeight = 0;
    std::vector<BlockType> GridBlocks;
    std::vector<BlockType> OverlayGridBlocks;

private:
    std::optional<int> IndexOf(int x, int y) const;
};

}  // namespace Nalvo::PuzzleCore::Grid
