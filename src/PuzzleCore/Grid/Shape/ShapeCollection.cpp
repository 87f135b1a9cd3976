/*
 * Reads shape templates from asset fields, rejects malformed ones and hands out copies cropped to
 * their filled cells. Validate establishes what the cropping relies on: one value for each cell
 * and at least one filled cell. Both lookups by index throw std::out_of_range for a bad index, a
 * negative one included, since the cast turns it into a huge unsigned value.
 */
#include "PuzzleCore/Grid/Shape/ShapeCollection.h"

#include <algorithm>
#include <stdexcept>

#include "Engine/Core/Format.h"
#include "Engine/Scene/Fields.h"

namespace Nalvo::PuzzleCore::Grid::Shape {

namespace {

// The bounds start inverted so that the first filled cell sets all four edges. Without a filled
// cell they stay inverted and give no usable size.
GridRect BoundsOfFilledCells(const Array2d<int>& cells) {
    GridRect bounds{{cells.Width(), cells.Height()}, {-1, -1}};
    for (const auto [x, y] : cells.Cells()) {
        if (cells(x, y) <= 0) continue;
        bounds.bottomLeft = {std::min(bounds.bottomLeft.x, x), std::min(bounds.bottomLeft.y, y)};
        bounds.topRight = {std::max(bounds.topRight.x, x), std::max(bounds.topRight.y, y)};
    }
    return bounds;
}

}  // namespace

void Shape::Describe(Engine::Fields& fields) {
    fields("width", width);
    fields("height", height);
    fields("fillPercentageMin", fillPercentageMin);
    fields("fillPercentageMax", fillPercentageMax);
    fields("shape", shape);
}

void ShapeCollection::Describe(Engine::Fields& fields) {
    fields("shapes", m_shapes);
}

void ShapeCollection::Validate() const {
    for (std::size_t index = 0; index < m_shapes.size(); ++index) {
        const Shape& shape = m_shapes[index];
        // The width is tested on its own because -2 times -3 is 6, which six values would match. A
        // height of 0 with no values gets past this test and fails the next one.
        if (shape.width < 1 || std::ssize(shape.shape) != std::int64_t{shape.width} * shape.height) {
            throw std::invalid_argument(Format("shape {0} needs one value for each of its cells", index));
        }
        if (std::ranges::none_of(shape.shape, [](int cell) { return cell > 0; })) {
            throw std::invalid_argument(Format("shape {0} has no filled cell", index));
        }
    }
}

bool ShapeCollection::CanUseShape(int index, float fillThreshold) const {
    const Shape& shape = m_shapes.at(static_cast<std::size_t>(index));
    if (shape.fillPercentageMin == 0 && shape.fillPercentageMax == 0) return true;
    return fillThreshold >= static_cast<float>(shape.fillPercentageMin) &&
           fillThreshold <= static_cast<float>(shape.fillPercentageMax);
}

ShapeRuntimeData ShapeCollection::GetTrimmedShape2d(int index) const {
    const Shape& shape = m_shapes.at(static_cast<std::size_t>(index));
    Array2d<int> whole(shape.width, shape.height);
    std::ranges::copy(shape.shape, whole.begin());

    // Both corners are inclusive, hence the + 1 in the sizes: filled cells in columns 1 to 2 of
    // row 0 give a 2 by 1 result, whose cell (0, 0) is read from (1, 0).
    const auto [first, last] = BoundsOfFilledCells(whole);
    Array2d<int> trimmed(last.x - first.x + 1, last.y - first.y + 1);
    for (const auto [x, y] : trimmed.Cells()) trimmed(x, y) = whole(first.x + x, first.y + y);
    return {trimmed};
}

}  // namespace Nalvo::PuzzleCore::Grid::Shape
