#pragma once

#include "Engine/Core/EnumNames.h"

namespace Nalvo::PuzzleCore::Grid {

/// The eight neighbours of a cell as the bits of a mask, clockwise from the right.
enum class SquareGridDirection {
    None = 0,
    Right = 1,
    BottomRight = 2,
    Bottom = 4,
    BottomLeft = 8,
    Left = 16,
    TopLeft = 32,
    Top = 64,
    TopRight = 128,
};
NALVO_ENUM_NAMES(SquareGridDirection, None, Right, BottomRight, Bottom, BottomLeft, Left, TopLeft, Top, TopRight)

constexpr SquareGridDirection operator|(SquareGridDirection left, SquareGridDirection right) {
    return static_cast<SquareGridDirection>(static_cast<int>(left) | static_cast<int>(right));
}

constexpr SquareGridDirection operator&(SquareGridDirection left, SquareGridDirection right) {
    return static_cast<SquareGridDirection>(static_cast<int>(left) & static_cast<int>(right));
}

/// North is toward higher rows, east toward higher columns.
enum class CardinalDirection {
    None = 0,
    North = 1,
    South = 2,
    West = 4,
    East = 8,
    NorthWest = North | West,
    NorthEast = North | East,
    SouthWest = South | West,
    SouthEast = South | East,
};

}  // namespace Nalvo::PuzzleCore::Grid
