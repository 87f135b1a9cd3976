#pragma once

#include <glm/glm.hpp>

#include "PuzzleCore/Grid/Model/ITile.h"

namespace Nalvo::Engine {
class Camera;
class RectTransform;
}  // namespace Nalvo::Engine

namespace Nalvo::PuzzleCore::Grid {
class SquareTile;
}

namespace Nalvo::PuzzleCore::Tutorials {

/// Lets a tutorial's input area stand for a tile that is not on the board. It goes on the area's own object.
class ISquareTileInputPassThroughFunction {
public:
    virtual ~ISquareTileInputPassThroughFunction() = default;

    /// Places the area.
    virtual void Setup(const Engine::Camera& cam, const Engine::RectTransform& canvas, const Grid::TileGrid& grid) = 0;

    /// The tile that a press at a position of the world is for, if any.
    virtual Ref<Grid::SquareTile> RaycastForSquareTile(glm::vec3 position) const = 0;
};

}  // namespace Nalvo::PuzzleCore::Tutorials
