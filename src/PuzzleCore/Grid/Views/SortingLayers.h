#pragma once

#include <string_view>

/// The sorting layers that code puts the board's visuals into.
namespace Nalvo::PuzzleCore::Grid::Views::SortingLayers {

inline constexpr std::string_view BlockView = "BlockView";
inline constexpr std::string_view LayerView = "LayerView";
inline constexpr std::string_view PowerUps = "PowerUps";
/// For whatever is dragged, or raised above a tutorial's shade.
inline constexpr std::string_view Lifted = "SelectedDragableEntity";

}  // namespace Nalvo::PuzzleCore::Grid::Views::SortingLayers
