#pragma once

#include <algorithm>
#include <cstddef>

namespace Nalvo::PuzzleCore::Grid {

/// A cell: column from the left, row from the bottom.
struct GridCoordinate {
    int x = 0;
    int y = 0;

    void Describe(auto& fields) {
        fields("x", x);
        fields("y", y);
    }

    constexpr GridCoordinate operator+(GridCoordinate step) const { return {x + step.x, y + step.y}; }
    auto operator<=>(const GridCoordinate&) const = default;
};

/// A rectangle of cells with both corners included. As a range it yields them row by row from the bottom, each row from
/// the left: the order of every scan of the board.
struct GridRect {
    class Iterator {
    public:
        using value_type = GridCoordinate;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        constexpr Iterator(GridCoordinate first, int right) : m_cell(first), m_left(first.x), m_right(right) {}

        constexpr GridCoordinate operator*() const { return m_cell; }
        constexpr bool operator==(const Iterator& other) const { return m_cell == other.m_cell; }

        constexpr Iterator& operator++() {
            m_cell = m_cell.x < m_right ? GridCoordinate{m_cell.x + 1, m_cell.y} : GridCoordinate{m_left, m_cell.y + 1};
            return *this;
        }

        constexpr Iterator operator++(int) {
            const Iterator before = *this;
            ++*this;
            return before;
        }

    private:
        GridCoordinate m_cell;
        int m_left = 0;
        int m_right = 0;
    };

    /// The square whose bottom-left cell is `corner`.
    static constexpr GridRect Square(GridCoordinate corner, int side) {
        return {corner, corner + GridCoordinate{side - 1, side - 1}};
    }

    constexpr bool IsEmpty() const { return topRight.x < bottomLeft.x || topRight.y < bottomLeft.y; }

    constexpr bool Contains(GridCoordinate cell) const {
        return bottomLeft.x <= cell.x && cell.x <= topRight.x && bottomLeft.y <= cell.y && cell.y <= topRight.y;
    }

    /// The cells that are in both rectangles.
    constexpr GridRect ClippedTo(const GridRect& other) const {
        return {{std::max(bottomLeft.x, other.bottomLeft.x), std::max(bottomLeft.y, other.bottomLeft.y)},
                {std::min(topRight.x, other.topRight.x), std::min(topRight.y, other.topRight.y)}};
    }

    constexpr Iterator begin() const { return {bottomLeft, topRight.x}; }
    constexpr Iterator end() const {
        return IsEmpty() ? begin() : Iterator({bottomLeft.x, topRight.y + 1}, topRight.x);
    }

    void Describe(auto& fields) {
        fields("bottomLeft", bottomLeft);
        fields("topRight", topRight);
    }

    bool operator==(const GridRect&) const = default;

    GridCoordinate bottomLeft;
    GridCoordinate topRight;
};

}  // namespace Nalvo::PuzzleCore::Grid
