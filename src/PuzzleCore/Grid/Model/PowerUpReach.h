#pragma once

#include <vector>

#include "PuzzleCore/Grid/Model/GridCoordinate.h"

/// The cells that each kind of blast reaches, as rectangles in the order in which they are taken. The first is always
/// the blast's own cell. They may overlap each other and hang over the board's edge.
namespace Nalvo::PuzzleCore::Grid::PowerUpReach {

using Area = std::vector<GridRect>;

/// A reach that spans any board.
inline constexpr int WholeLine = 999;

/// The outline of a bomb's blast. The rule "BombExplosionShape" holds these numbers.
enum class BombShape { Square, SquareWithTips, RoundedSquare, CellOnly };

BombShape ToBombShape(int ruleValue);

/// A band of `extension` rows to either side, reaching `reach` cells to the left and to the right.
Area Row(GridCoordinate origin, int extension, int reach);
Area Column(GridCoordinate origin, int extension, int reach);
Area Cross(GridCoordinate origin, int extension, int reach);

/// Nothing at all when the radius is below 1.
Area Radius(GridCoordinate origin, int radius, BombShape shape);

}  // namespace Nalvo::PuzzleCore::Grid::PowerUpReach
