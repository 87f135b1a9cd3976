/*
 * Converts between picture text and board data, so that a test can state and compare a board in
 * one line. `ReadPicture` splits each cell into a base and an overlay block, `Layers` passes that
 * data through a level to get block grids, and `DrawPicture` writes two such grids in the same
 * notation. `WriteLevelText` gives a whole level as JSON.
 */
#include "Support/BoardPicture.h"

#include <sstream>

#include <nlohmann/json.hpp>

#include "Engine/Core/Format.h"
#include "PuzzleCore/Grid/Model/SquareGridHelper.h"

namespace Nalvo::Testing {

using namespace PuzzleCore::Grid;

namespace {

BlockType ReadBase(const std::string& cell) {
    if (cell[0] == '.') return BlockType::Empty;
    if (cell[0] == '#') return BlockType::HideTile;
    if (cell[0] == 'm') return SquareGridHelper::ConvertMergeBlockIdToType(std::stoi(cell.substr(1)));
    // `stoi` stops at the first character that is no digit, so an overlay mark needs no stripping:
    // `12~` gives 12 here, and `m1*` gives id 1 above.
    return ToBlockType(std::stoi(cell));
}

BlockType ReadOverlay(const std::string& cell) {
    return cell.back() == '~' ? Blocks::Mist : cell.back() == '*' ? Blocks::Firefly : BlockType::Empty;
}

std::string DrawBase(BlockType type) {
    if (type == BlockType::Empty) return ".";
    if (type == BlockType::HideTile) return "#";
    if (type > BlockType::MergeBlockFlag) return Format("m{0}", SquareGridHelper::ConvertMergeBlockTypeToId(type));
    return std::to_string(ToNumber(type));
}

}  // namespace

SquareGridData ReadPicture(std::string_view picture) {
    std::vector<std::vector<std::string>> rows(1);
    std::istringstream words{std::string(picture)};
    for (std::string word; words >> word;) {
        if (word == "/") {
            // The text starts with the top row but y counts from the bottom, so each `/` opens a
            // new row in front. In `1 2 / 3 4` the 3 ends up at 0,0 and the 1 at 0,1. The slash
            // has to stand between spaces to be a word of its own.
            rows.emplace(rows.begin());
        } else {
            rows.front().push_back(word);
        }
    }

    // The bottom row sets the width, and `at` below throws when a higher row is shorter.
    SquareGridData grid(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()), 0, 0);
    for (const auto [x, y] : GridRect{{0, 0}, {grid.GridWidth - 1, grid.GridHeight - 1}}) {
        const std::string& cell = rows[static_cast<std::size_t>(y)].at(static_cast<std::size_t>(x));
        grid.SetBlockType(x, y, ReadBase(cell), BaseLayer);
        grid.SetBlockType(x, y, ReadOverlay(cell), OverlayLayer);
    }
    return grid;
}

Layers::Layers(std::string_view picture) {
    SquareGridLevelData level;
    level.Grid = ReadPicture(picture);
    Base = level.GetSquareBlockGrid(BaseLayer);
    Overlay = level.GetSquareBlockGrid(OverlayLayer);
}

std::string DrawPicture(const BlockGrid& base, const BlockGrid& overlay) {
    std::string picture;
    for (int row = base.Height() - 1; row >= 0; --row) {
        for (const auto [x, y] : base.Row(row)) {
            picture += DrawBase(base(x, y).Type);
            picture += overlay(x, y).IsEmpty() ? " " : overlay(x, y).Type == Blocks::Mist ? "~ " : "* ";
        }
        if (row > 0) picture += "/ ";
    }
    // Cuts the space after the last cell. For a grid without rows the size wraps round to the
    // largest value, which `substr` takes as "to the end", so the result is empty.
    return picture.substr(0, picture.size() - 1);
}

std::string CellsOf(std::span<const SquareBlock> blocks) {
    std::string cells;
    for (const SquareBlock& block : blocks) cells += Format(cells.empty() ? "{0},{1}" : " {0},{1}", block.X, block.Y);
    return cells;
}

std::string WriteLevelText(const SquareGridLevelData& level) {
    nlohmann::json text = {{"RuleIndex", level.RuleIndex}};
    text["Grid"] = {{"MovesAmount", level.Grid.MovesAmount},
                    {"GridWidth", level.Grid.GridWidth},
                    {"GridHeight", level.Grid.GridHeight},
                    {"GridBlocks", level.Grid.GridBlocks},
                    {"OverlayGridBlocks", level.Grid.OverlayGridBlocks}};
    // `push_back` turns a missing key into an array, so a level without goals has no `Goals` key
    // rather than an empty list. The same holds for `SpawnParameters`.
    for (const SquareGridGoalData& goal : level.Goals) {
        text["Goals"].push_back({{"GoalType", goal.GoalType}, {"CollectAmount", goal.CollectAmount}});
    }
    for (const SpawnParameter& row : level.SpawnParameters) {
        text["SpawnParameters"].push_back({{"SpawnType", row.SpawnType}, {"SpawnWeight", row.SpawnWeight}});
    }
    return text.dump();
}

}  // namespace Nalvo::Testing
