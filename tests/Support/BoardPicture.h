#pragma once

#include <span>
#include <string>
#include <string_view>

#include "PuzzleCore/Grid/Levels/SquareGridLevelData.h"

/// Boards written as small pictures: rows from the top with `/` between them. A cell is a block's number, `.` for an
/// empty one, `#` for a hidden one or `m1` for the merge block with id 1, followed by `~` under mist or `*` under a
/// firefly.
namespace Nalvo::Testing {

PuzzleCore::Grid::SquareGridData ReadPicture(std::string_view picture);

/// Both layers of a picture, numbered as a level's are.
struct Layers {
    explicit Layers(std::string_view picture);

    PuzzleCore::Grid::BlockGrid Base;
    PuzzleCore::Grid::BlockGrid Overlay;
};

std::string DrawPicture(const PuzzleCore::Grid::BlockGrid& base, const PuzzleCore::Grid::BlockGrid& overlay);

/// The cells of some blocks in their order, as "0,0 1,0".
std::string CellsOf(std::span<const PuzzleCore::Grid::SquareBlock> blocks);

std::string WriteLevelText(const PuzzleCore::Grid::SquareGridLevelData& level);

}  // namespace Nalvo::Testing
