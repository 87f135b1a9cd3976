/*
 * Picks a shape collection in two steps, first by a clamped index and then by the fill of the
 * board. Validate requires at least one entry, because clamping to an upper end of -1 would be
 * undefined.
 */
#include "PuzzleCore/Grid/Shape/ShapeCollectionContainer.h"

#include <algorithm>
#include <ranges>
#include <stdexcept>

#include "Engine/Scene/Fields.h"

namespace Nalvo::PuzzleCore::Grid::Shape {

void ShapeFillCollection::Describe(Engine::Fields& fields) {
    fields("threshold", m_threshold);
    fields.Required("shapeCollection", m_shapeCollection);
}

void ShapeFillCollections::Describe(Engine::Fields& fields) {
    fields("shapeFillCollections", m_shapeFillCollections);
}

void ShapeCollectionContainer::Describe(Engine::Fields& fields) {
    fields("shapeFillCollections", m_shapeFillCollections);
}

void ShapeCollectionContainer::Validate() const {
    if (m_shapeFillCollections.empty()) throw std::invalid_argument("shapeFillCollections needs at least one entry");
}

Ref<ShapeCollection> ShapeCollectionContainer::GetCollection(int shapeCollectionIndex, int fillThreshold) const {
    const int index = std::clamp(shapeCollectionIndex, 0, static_cast<int>(m_shapeFillCollections.size()) - 1);
    const auto& byFill = m_shapeFillCollections[static_cast<std::size_t>(index)].ShapeFillCollectionsList();
    // Searching from the end lets the highest threshold reached win, provided the entries are in
    // rising order: with thresholds 0, 40 and 70, a fill of 55 takes the entry for 40.
    for (const ShapeFillCollection& entry : byFill | std::views::reverse) {
        if (entry.Threshold() <= fillThreshold) return entry.GetShapeCollection();
    }
    // Also reached when the chosen entry has no collections, so callers have to expect null.
    return nullptr;
}

}  // namespace Nalvo::PuzzleCore::Grid::Shape
