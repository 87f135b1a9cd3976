#include "PuzzleCore/Grid/Model/PowerUpReach.h"

#include <algorithm>

namespace Nalvo::PuzzleCore::Grid::PowerUpReach {

namespace {

/// Rules can hold any number, and the corners must not overflow.
int Bounded(int distance) {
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
    return static_cast<BombShape>(std::clamp(ruleValue, 0, static_cast<int>(BombShape::CellOnly)));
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
    const int tip = Bounded(radius) + 1;

    Area area = {Single(origin)};
    if (shape == BombShape::Square || shape == BombShape::SquareWithTips)
        area.push_back(Around(origin, radius, radius));
    if (shape == BombShape::SquareWithTips) {
        for (const GridCoordinate step : {GridCoordinate{tip, 0}, {-tip, 0}, {0, tip}, {0, -tip}}) {
            area.push_back(Single(origin + step));
        }
    }
    if (shape == BombShape::RoundedSquare) {
        area.push_back(Around(origin, tip, radius));
        area.push_back(Around(origin, radius, tip));
    }
    return area;
}

}  // namespace Nalvo::PuzzleCore::Grid::PowerUpReach
