#pragma once

namespace Nalvo::Puzzle::Utils::ArrayUtils {

/// The index of a cell in a grid that is stored row by row.
constexpr int Convert2dTo1d(int x, int y, int width) {
    return x + y * width;
}

}  // namespace Nalvo::Puzzle::Utils::ArrayUtils
