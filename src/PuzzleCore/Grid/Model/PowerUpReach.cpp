/*
 * Turns a power-up type and the cell where it goes off into a list of rectangles. The rules are
 * first read into a Shaping, which settles what the type goes off as and then how large the blast
 * is. The shapes are built alike: the origin alone, then bands around it. No board is consulted
 * and no state is kept, so whoever walks the area has to cut it to the board.
 */
#include "PuzzleCore/Grid/Model/PowerUpReach.h"

#include <algorithm>

#include "PuzzleCore/Rules/GameRules.h"

namespace Nalvo::PuzzleCore::Grid::PowerUpReach {

namespace {

/// Rules can hold any number, and the corners must not overflow.
int Bounded(int distance) {
    // A distance of 0 still leaves the centre line, while -1 puts the low corner past the high
    // one. So -50 acts as -1, and 5000 as 999.
    return std::clamp(distance, -1, WholeLine);
}

GridRect Around(GridCoordinate center, int across, int up) {
    return {center + GridCoordinate{-Bounded(across), -Bounded(up)},
            center + GridCoordinate{Bounded(across), Bounded(up)}};
}

GridRect Single(GridCoordinate cell) {
    return {cell, cell};
}

}  // namespace

BombShape ToBombShape(int ruleValue) {
    // The clamp needs CellOnly to stay the last enumerator: a rule value of 7 becomes CellOnly,
    // and -2 becomes Square.
    return static_cast<BombShape>(std::clamp(ruleValue, 0, static_cast<int>(BombShape::CellOnly)));
}

Shaping ShapingOf(const Rules::GameRules& rules) {
    namespace Name = Rules::RuleNames;
    return {
        .BombRadius = rules.GetIntRuleValue(Name::PowerUpBombRadius),
        .BigBombRadius = rules.GetIntRuleValue(Name::PowerUpSuperBombRadius),
        .BigCrossExtension = rules.GetIntRuleValue(Name::PowerUpSuperCrossExtension),
        .BombOutline = ToBombShape(rules.GetIntRuleValue(Name::BombExplosionShape)),
        .ChargesAreBombs = rules.GetToggleRuleState(Name::AllFendlesAreBomb),
    };
}

BlockType EffectTypeOf(BlockType powerUp, const Shaping& shaping) {
    const bool isLineCharge = powerUp == Blocks::RowCharge || powerUp == Blocks::ColumnCharge;
    return isLineCharge && shaping.ChargesAreBombs ? Blocks::SquareCharge : powerUp;
}

Area Of(BlockType powerUp, GridCoordinate origin, const Shaping& shaping) {
    switch (EffectTypeOf(powerUp, shaping)) {
        case Blocks::HorizontalRocket:
        case Blocks::RowCharge: return Row(origin, 0, WholeLine);
        case Blocks::VerticalRocket:
        case Blocks::ColumnCharge: return Column(origin, 0, WholeLine);
        case Blocks::ThreeRows: return Row(origin, 1, WholeLine);
        case Blocks::ThreeColumns: return Column(origin, 1, WholeLine);
        case Blocks::Cross: return Cross(origin, 0, WholeLine);
        case Blocks::BigCross: return Cross(origin, shaping.BigCrossExtension, WholeLine);
        // Both bands are the same three by three square here, so its cells are listed twice.
        case Blocks::SquareCharge: return Cross(origin, 1, 1);
        case Blocks::Bomb: return Radius(origin, shaping.BombRadius, shaping.BombOutline);
        case Blocks::BigBomb: return Radius(origin, shaping.BigBombRadius, BombShape::Square);
        default: return {};
    }
}

bool Reaches(const Area& area, GridCoordinate cell) {
    return std::ranges::any_of(area, [cell](const GridRect& rect) { return rect.Contains(cell); });
}

Area Row(GridCoordinate origin, int extension, int reach) {
    return {Single(origin), Around(origin, reach, extension)};
}

Area Column(GridCoordinate origin, int extension, int reach) {
    return {Single(origin), Around(origin, extension, reach)};
}

Area Cross(GridCoordinate origin, int extension, int reach) {
    return {Single(origin), Around(origin, reach, extension), Around(origin, extension, reach)};
}

Area Radius(GridCoordinate origin, int radius, BombShape shape) {
    if (radius <= 0) return {};
    // Bounded before the 1 is added, so that the largest possible radius cannot overflow.
    const int tip = Bounded(radius) + 1;

    Area area = {Single(origin)};
    if (shape == BombShape::Square || shape == BombShape::SquareWithTips)
        area.push_back(Around(origin, radius, radius));
    if (shape == BombShape::SquareWithTips) {
        // With radius 2 at (5, 5) the square spans 3 to 7, and the tips are (8, 5), (2, 5), (5, 8)
        // and (5, 2).
        for (const GridCoordinate step : {GridCoordinate{tip, 0}, {-tip, 0}, {0, tip}, {0, -tip}}) {
            area.push_back(Single(origin + step));
        }
    }
    if (shape == BombShape::RoundedSquare) {
        // Two overlapping bands make a larger square without its corners: radius 2 gives 7 by 5
        // and 5 by 7 cells.
        area.push_back(Around(origin, tip, radius));
        area.push_back(Around(origin, radius, tip));
    }
    return area;
}

}  // namespace Nalvo::PuzzleCore::Grid::PowerUpReach
