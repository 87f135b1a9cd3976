#pragma once

#include <vector>

#include "Engine/Scene/Asset.h"
#include "PuzzleCore/Grid/Model/Array2d.h"

namespace Nalvo::PuzzleCore::Grid::Shape {

/// The template of a hand shape.
struct Shape {
    void Describe(Engine::Fields& fields);

    int width = 0;
    int height = 0;
    int fillPercentageMin = 0;  ///< how full the board must be for it to be dealt; both 0 for any
    int fillPercentageMax = 0;
    std::vector<int> shape;  ///< row by row from the bottom; a cell above 0 is filled
};

struct ShapeRuntimeData {
    Array2d<int> Shape2d;
};

/// Shape templates to deal from.
class ShapeCollection final : public Engine::Asset {
public:
    void Describe(Engine::Fields& fields) override;
    void Validate() const override;

    int ShapeCount() const { return static_cast<int>(m_shapes.size()); }

    /// Whether a template may be dealt while the board is this many percent full.
    bool CanUseShape(int index, float fillThreshold) const;

    /// A template cropped to its filled cells.
    ShapeRuntimeData GetTrimmedShape2d(int index) const;

private:
    std::vector<Shape> m_shapes;
};

}  // namespace Nalvo::PuzzleCore::Grid::Shape
