#pragma once

#include <glm/glm.hpp>

#include "Engine/Core/Event.h"
#include "PuzzleCore/Grid/Model/Array2d.h"
#include "PuzzleCore/Grid/Model/BlockType.h"
#include "PuzzleCore/Grid/Model/SquareGridDirection.h"

namespace Nalvo::Engine {
class SceneObject;
class Template;
}  // namespace Nalvo::Engine

namespace Nalvo::PuzzleCore::Grid {

class IGrid;

namespace Views {
class MatchableView;
}

enum class SquareTileType { Background = -1, Grid = 0, PowerUp = 1 };
NALVO_ENUM_NAMES(SquareTileType, Background, Grid, PowerUp)

/// The scene object of one cell: a board cell, a hand slot at (slot, -1), or the charger button at (-1, -1).
class ITile {
public:
    virtual ~ITile() = default;

    virtual Event<>& OnBlockActivated() = 0;

    /// The parent of the cell's block views.
    virtual Ref<Engine::SceneObject> Content() const = 0;
    virtual Ref<Engine::SceneObject> Self() const = 0;
    virtual int X() const = 0;
    virtual int Y() const = 0;
    virtual SquareTileType TileType() const = 0;

    /// Ends the nudge, the glimmer and the highlight.
    virtual void ResetVisuals() = 0;

    /// Gives every block view back to the pool.
    virtual void RemoveContent() = 0;
    virtual void SetBlockView(const Ref<Views::MatchableView>& view, int layer) = 0;
    virtual void UpdateBlockView(SquareGridDirection connectedEdges, int layer) = 0;
    virtual SquareGridDirection LastConnectedEdges() const = 0;
    virtual Ref<Engine::Template> HoverTileTemplate() const = 0;
    virtual void Highlight() = 0;
    virtual void SetGlimmer(bool show, SquareGridDirection connectedEdges) = 0;

    /// Nudges the cell's content again and again, until its visuals are reset.
    virtual void Shake(glm::vec3 direction) = 0;
    virtual void BlockActivated() = 0;
    virtual void SetTileVisibility(bool show) = 0;

    /// The type in this cell of the board's current grid; `Empty` off the board.
    virtual BlockType GetBlockType() const = 0;
    virtual Ref<IGrid> ParentGrid() const = 0;

    /// Shows which power-up the cell's group would leave behind.
    virtual void UpdateBlockViewWithPowerUp(BlockType powerUpType) = 0;
    virtual void UpdateBorderView(SquareGridDirection connectedEdges) = 0;
    virtual void SetSelectedTile(bool selected) = 0;

    /// Dims the cell, for `duration` seconds when that is above 0.
    virtual void SetObscured(bool obscured, float duration) = 0;
};

using TileGrid = Array2d<Ref<ITile>>;

}  // namespace Nalvo::PuzzleCore::Grid
