#pragma once

#include <vector>

#include "Engine/Core/Geometry.h"
#include "Engine/Scene/Component.h"
#include "PuzzleCore/Grid/Model/ITile.h"

namespace Nalvo::Engine {
class Canvas;
}

namespace Nalvo::PuzzleCore::Grid::Views {
class TileView;
}

namespace Nalvo::PuzzleCore::Tutorials {

class TutorialHandler;

/// Lifts what a tutorial's prompt is about above its shade: cells, block types, the goals, the moves, the shape hand.
class SquareTileTutorialHighlight final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;

    /// Lifts all that it lists, or with `reset` lowers it again. A listed cell outside the grid stands for the control
    /// that the board has bound there, such as the charger's button at (-1, -1): the canvas that holds it is lifted.
    void ApplyHighlight(const TutorialHandler& handler, const Grid::TileGrid& grid, bool reset);

    /// Adds the parts of the world that it lifts: each cell, and the panels.
    void AddLiftedAreas(const TutorialHandler& handler, const Grid::TileGrid& grid,
                        std::vector<Engine::Bounds>& areas) const;

private:
    static void HighlightGoals(const TutorialHandler& handler, bool reset);
    static void HighlightMoves(const TutorialHandler& handler, bool reset);
    static void HighlightCanvas(Engine::Canvas& canvas, bool reset);
    static void HighlightMist(bool reset);

    std::vector<Ref<Engine::Canvas>> BoundControlCanvases(const Grid::TileGrid& grid) const;
    bool IsListed(Grid::BlockType type) const;
    bool IsListed(const Grid::ITile& tile) const;
    void HighlightTile(const Grid::ITile& tile);
    void LowerTiles();

    std::vector<Grid::GridCoordinate> m_highlightTiles;
    std::vector<Grid::GridRect> m_highlightTilesRect;
    std::vector<Grid::BlockType> m_highlightBlockTypes;
    bool m_highlightGoals = false;
    bool m_highlightHandSlots = false;
    bool m_highlightMovesLeft = false;

    /// What a cell shows changes with its block, so what was lifted has to be remembered to be lowered.
    std::vector<Ref<Grid::Views::TileView>> m_liftedViews;
};

}  // namespace Nalvo::PuzzleCore::Tutorials
