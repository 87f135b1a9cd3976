#pragma once

#include <vector>

#include "Engine/Core/Ref.h"
#include "PuzzleCore/Grid/Shape/ShapeCollection.h"

namespace Nalvo::PuzzleCore::Grid::Shape {

/// The shapes that are dealt from some fill of the board on.
class ShapeFillCollection {
public:
    void Describe(Engine::Fields& fields);

    /// In percent.
    int Threshold() const { return m_threshold; }
    const Ref<ShapeCollection>& GetShapeCollection() const { return m_shapeCollection; }

private:
    int m_threshold = 0;
    Ref<ShapeCollection> m_shapeCollection;
};

/// The collections of one difficulty, by rising threshold.
class ShapeFillCollections {
public:
    void Describe(Engine::Fields& fields);

    const std::vector<ShapeFillCollection>& ShapeFillCollectionsList() const { return m_shapeFillCollections; }

private:
    std::vector<ShapeFillCollection> m_shapeFillCollections;
};

/// Chooses the shapes to deal by a level's difficulty and by how full its board is.
class ShapeCollectionContainer final : public Engine::Asset {
public:
    void Describe(Engine::Fields& fields) override;
    void Validate() const override;

    /// The last collection whose threshold the fill reaches, if any. The index stops at the ends of the list.
    Ref<ShapeCollection> GetCollection(int shapeCollectionIndex, int fillThreshold) const;

private:
    std::vector<ShapeFillCollections> m_shapeFillCollections;
};

}  // namespace Nalvo::PuzzleCore::Grid::Shape
