#pragma once

#include <cstdint>

#include "PuzzleCore/Grid/Model/Array2d.h"

namespace Nalvo::PuzzleCore::Grid {

/// The cells that a search has been through. Emptying it takes no time, which keeps a scan that searches from every
/// cell linear in the size of the board.
class CellSet {
public:
    /// Empties the set and makes room for the cells of a grid of this size.
    void Reset(int width, int height) {
        if (width > m_marks.Width() || height > m_marks.Height()) m_marks = Array2d<std::uint64_t>(width, height);
        ++m_currentMark;
    }

    void Add(int x, int y) { m_marks(x, y) = m_currentMark; }
    bool Contains(int x, int y) const { return m_marks(x, y) == m_currentMark; }

private:
    Array2d<std::uint64_t> m_marks;
    std::uint64_t m_currentMark = 0;
};

}  // namespace Nalvo::PuzzleCore::Grid
