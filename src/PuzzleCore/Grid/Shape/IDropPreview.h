#pragma once

#include "PuzzleCore/Grid/Model/ITile.h"

namespace Nalvo::PuzzleCore::Grid::Shape {

/// A view in a lifted shape's picture that shows what dropping its power-up on the hovered tile would set off.
class IDropPreview {
public:
    virtual ~IDropPreview() = default;

    /// Shows the blast of `powerUp`, or of what it makes together with the tile's block when the two combine.
    virtual void PreviewDropOn(const Ref<ITile>& onTile, BlockType powerUp, bool isValidDropPosition,
                               bool isTutorialActive) = 0;
};

}  // namespace Nalvo::PuzzleCore::Grid::Shape
