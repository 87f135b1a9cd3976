#pragma once

#include <cstddef>
#include <vector>

#include "Puzzle/Utils/ArrayUtils.h"
#include "PuzzleCore/Grid/Model/GridCoordinate.h"

namespace Nalvo::PuzzleCore::Grid {

/// A table of values indexed (x, y), with row 0 at the bottom. One made without a size has no cells.
template <class T>
class Array2d {
public:
    Array2d() = default;
    Array2d(int width, int height, const T& value = T())
        : m_width(width), m_height(height), m_values(static_cast<std::size_t>(width * height), value) {}

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool IsEmpty() const { return m_values.empty(); }
    int CellCount() const { return m_width * m_height; }

    bool Contains(int x, int y) const { return x >= 0 && x < m_width && y >= 0 && y < m_height; }

    /// The value of a cell that the table contains.
    T& operator()(int x, int y) { return m_values[IndexOf(x, y)]; }
    const T& operator()(int x, int y) const { return m_values[IndexOf(x, y)]; }

    GridRect Cells() const { return {{0, 0}, {m_width - 1, m_height - 1}}; }
    GridRect Row(int y) const { return {{0, y}, {m_width - 1, y}}; }
    GridRect Column(int x) const { return {{x, 0}, {x, m_height - 1}}; }

    /// The values, in the order of Cells.
    auto begin() { return m_values.begin(); }
    auto end() { return m_values.end(); }
    auto begin() const { return m_values.begin(); }
    auto end() const { return m_values.end(); }

    bool operator==(const Array2d&) const = default;

private:
    std::size_t IndexOf(int x, int y) const {
        return static_cast<std::size_t>(Puzzle::Utils::ArrayUtils::Convert2dTo1d(x, y, m_width));
    }

    int m_width = 0;
    int m_height = 0;
    std::vector<T> m_values;
};

}  // namespace Nalvo::PuzzleCore::Grid
