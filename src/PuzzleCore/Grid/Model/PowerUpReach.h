#pragma once

#include <vector>

#include "PuzzleCore/Grid/Model/BlockType.h"
#include "PuzzleCore/Grid/Model/GridCoordinate.h"

namespace Nalvo::PuzzleCore::Rules {
class GameRules;
}

/// What each power-up reaches when it goes off, and the rules that size and shape it: the power-up handler, the
/// launcher's preview of its shot and the playtest's shift-merge bot all read it here. The cells are rectangles in the
/// order in which they are taken; the first is always the blast's own cell. They may overlap each other and hang over
/// the board's edge.
namespace Nalvo::PuzzleCore::Grid::PowerUpReach {

using Area = std::vector<GridRect>;

/// A reach that spans any board.
inline constexpr int WholeLine = 999;

/// The outline of a bomb's blast. The rule "BombExplosionShape" holds these numbers.
enum class BombShape { Square, SquareWithTips, RoundedSquare, CellOnly };

BombShape ToBombShape(int ruleValue);

/// The rules that size and shape the blasts. A rule that the set lacks reads as 0 or off, as every rule does.
struct Shaping {
    int BombRadius = 0;                         ///< "PowerUpBombRadius"
    int BigBombRadius = 0;                      ///< "PowerUpSuperBombRadius"
    int BigCrossExtension = 0;                  ///< "PowerUpSuperCrossExtension": rows and columns to either side
    BombShape BombOutline = BombShape::Square;  ///< "BombExplosionShape", for the bomb alone
    bool ChargesAreBombs = false;               ///< "AllFendlesAreBomb": the line charges go off as the square charge
};

Shaping ShapingOf(const Rules::GameRules& rules);

/// The power-up that a type goes off as, which the rules can change for the line charges.
BlockType EffectTypeOf(BlockType powerUp, const Shaping& shaping);

/// What a power-up reaches when it goes off at `origin`. Nothing for the colour bomb, whose reach is a colour and not
/// a place, for a type that is no power-up, and for a bomb whose radius is below 1.
Area Of(BlockType powerUp, GridCoordinate origin, const Shaping& shaping);

bool Reaches(const Area& area, GridCoordinate cell);

/// A band of `extension` rows to either side, reaching `reach` cells to the left and to the right.
Area Row(GridCoordinate origin, int extension, int reach);
Area Column(GridCoordinate origin, int extension, int reach);
Area Cross(GridCoordinate origin, int extension, int reach);

/// Nothing at all when the radius is below 1.
Area Radius(GridCoordinate origin, int radius, BombShape shape);

}  // namespace Nalvo::PuzzleCore::Grid::PowerUpReach
