/*
 * Moves the listed parts of the scene to the lifted sorting layer and back, and reports the space
 * they take up. ApplyHighlight handles goals, moves, hand, bound controls, cells and mist in turn,
 * while AddLiftedAreas walks the same settings to collect bounds, mist visuals aside. Both rely on
 * BoundControlCanvases and IsListed, so a change to what counts as listed reaches both. Only the
 * views of cells are remembered between calls; panels, canvases and mist are looked up again when
 * they are lowered.
 */
#include "PuzzleCore/Tutorials/SquareTileTutorialHighlight.h"

#include <algorithm>

#include "Engine/Scene/Fields.h"
#include "Engine/Scene/World.h"
#include "Engine/UI/Canvas.h"
#include "PuzzleCore/Grid/Goals/SquareGridGoals.h"
#include "PuzzleCore/Grid/SquareTile.h"
#include "PuzzleCore/Grid/Views/TileView.h"
#include "PuzzleCore/Grid/Visualisers/MistVisualiser.h"
#include "PuzzleCore/Tutorials/SquareTileInputPassThrough.h"
#include "PuzzleCore/Tutorials/TutorialBubble.h"
#include "PuzzleCore/Tutorials/TutorialHandler.h"

namespace Nalvo::PuzzleCore::Tutorials {

using Grid::Views::TileView;
using Grid::Views::SortingLayers::Lifted;

namespace {

// Orders within the lifted layer, in which the shade has 2.
constexpr int CellOrder = 3;
// One below the order of the hand's visuals, so that the shapes are drawn over the canvas that
// holds them.
constexpr int HandCanvasOrder = 5;
constexpr int HandVisualsOrder = 6;
// Highest of these orders, so goals and moves stay on top of lifted cells and the hand where they
// overlap.
constexpr int HudOrder = 10;

}  // namespace

void SquareTileTutorialHighlight::Describe(Engine::Fields& fields) {
    fields("highlightTiles", m_highlightTiles);
    fields("highlightTilesRect", m_highlightTilesRect);
    fields("highlightBlockTypes", m_highlightBlockTypes);
    fields("highlightGoals", m_highlightGoals);
    fields("highlightHandSlots", m_highlightHandSlots);
    fields("highlightMovesLeft", m_highlightMovesLeft);
}

void SquareTileTutorialHighlight::ApplyHighlight(const TutorialHandler& handler, const Grid::TileGrid& grid,
                                                 bool reset) {
    if (m_highlightGoals) HighlightGoals(handler, reset);
    if (m_highlightMovesLeft) HighlightMoves(handler, reset);
    if (m_highlightHandSlots && handler.PlayerHandSlotsCanvas())
        HighlightCanvas(*handler.PlayerHandSlotsCanvas(), reset);

    for (const Ref<Engine::Canvas>& canvas : BoundControlCanvases(grid)) HighlightCanvas(*canvas, reset);

    // Runs when lifting as well as on reset. A second lift thus starts from nothing, and a view
    // whose cell is no longer listed does not stay up.
    LowerTiles();
    for (const Ref<Grid::ITile>& tile : grid) {
        if (!reset && tile && IsListed(*tile)) HighlightTile(*tile);
    }
    // Listing the mist type also lifts the visualiser's own views, which the loop over the tiles
    // does not go through.
    if (IsListed(Grid::Blocks::Mist)) HighlightMist(reset);
}

void SquareTileTutorialHighlight::AddLiftedAreas(const TutorialHandler& handler, const Grid::TileGrid& grid,
                                                 std::vector<Engine::Bounds>& areas) const {
    // Read even when neither goals nor moves are listed, so the board's goals must be
    // SquareGridGoals in any case.
    const Grid::SquareGridGoals& goals = *handler.Board()->Goals().As<Grid::SquareGridGoals>();
    const auto addPanel = [&areas](const Ref<Engine::Canvas>& canvas) {
        // A missing or inactive panel adds no area, so no space is claimed for something that is
        // not shown.
        if (canvas && canvas->Owner().IsActive()) areas.push_back(WorldBoundsOf(canvas->Owner()));
    };
    if (m_highlightGoals) addPanel(goals.GoalsCanvas());
    if (m_highlightMovesLeft) addPanel(goals.MovesCanvas());
    if (m_highlightHandSlots) addPanel(handler.PlayerHandSlotsCanvas());
    for (const Ref<Engine::Canvas>& canvas : BoundControlCanvases(grid)) addPanel(canvas);

    // CellPitch reads the cell at (0, 0), so an empty grid has to leave before it is called.
    if (grid.CellCount() == 0) return;
    // Each cell counts as a square of one pitch around its middle, whatever its view draws: with a
    // pitch of 1, a tile at (3, 2) gives (2.5, 1.5) to (3.5, 2.5).
    const glm::vec2 half(0.5f * SquareTileInputPassThrough::CellPitch(grid));
    for (const Ref<Grid::ITile>& tile : grid) {
        if (!tile || !IsListed(*tile)) continue;
        const glm::vec2 middle(tile->Self()->Position());
        areas.push_back({middle - half, middle + half});
    }
}

void SquareTileTutorialHighlight::HighlightGoals(const TutorialHandler& handler, bool reset) {
    const Grid::SquareGridGoals& goals = *handler.Board()->Goals().As<Grid::SquareGridGoals>();
    if (reset) return goals.ResetGoalsSortingLayer();
    goals.SetGoalsSortingLayer(Lifted);
    goals.SetGoalsSortingOrder(HudOrder);
}

void SquareTileTutorialHighlight::HighlightMoves(const TutorialHandler& handler, bool reset) {
    const Grid::SquareGridGoals& goals = *handler.Board()->Goals().As<Grid::SquareGridGoals>();
    if (reset) return goals.ResetMovesSortingLayer();
    goals.SetMovesSortingLayer(Lifted);
    goals.SetMovesSortingOrder(HudOrder);
}

void SquareTileTutorialHighlight::HighlightCanvas(Engine::Canvas& canvas, bool reset) {
    // Own sorting is switched on before the layer and order are set. On reset it is only switched
    // off, and the canvas keeps the last layer and order it was given.
    canvas.SetOwnSorting(!reset);
    if (!reset) {
        canvas.SetSortingLayer(Lifted);
        canvas.SetSortingOrder(HandCanvasOrder);
    }
    // The views inside the canvas are lifted one by one, since they carry a sorting layer of their
    // own.
    for (const Ref<TileView>& view : canvas.Owner().GetComponentsInChildren<TileView>()) {
        if (reset) {
            view->ResetSortingLayer();
        } else {
            view->Lift(HandVisualsOrder);
        }
    }
}

void SquareTileTutorialHighlight::HighlightMist(bool reset) {
    const auto visualiser = Engine::FindComponent<Grid::MistVisualiser>();
    // A board without mist may have no visualiser, and then there is nothing to lift.
    if (!visualiser) return;
    for (const Ref<TileView>& view : visualiser->Owner().GetComponentsInChildren<TileView>()) {
        if (reset) {
            view->ResetSortingLayer();
        } else {
            // Only the layer is given here and no order, unlike the cells and the hand, which go
            // through Lift.
            view->SetSortingLayer(Lifted, true);
        }
    }
}

std::vector<Ref<Engine::Canvas>> SquareTileTutorialHighlight::BoundControlCanvases(const Grid::TileGrid& grid) const {
    std::vector<Ref<Engine::Canvas>> canvases;
    const auto isOutside = [&grid](Grid::GridCoordinate cell) { return !grid.Contains(cell.x, cell.y); };
    // The search below goes through the tiles of the whole scene, so it is skipped unless some
    // listed cell lies outside the grid. An empty list ends here too.
    if (std::ranges::none_of(m_highlightTiles, isOutside)) return canvases;

    for (const Ref<Grid::SquareTile>& control : Engine::FindComponents<Grid::SquareTile>()) {
        const Grid::GridCoordinate cell{control->X(), control->Y()};
        // The control must lie outside the grid and also be listed. In a grid of 8 by 8, a listed
        // (-1, -1) passes, while a listed (3, 3) is left to the loop over the tiles.
        if (!isOutside(cell) || std::ranges::count(m_highlightTiles, cell) == 0) continue;
        if (const auto canvas = control->Owner().GetComponentInParent<Engine::Canvas>()) canvases.push_back(canvas);
    }
    return canvases;
}

bool SquareTileTutorialHighlight::IsListed(Grid::BlockType type) const {
    return std::ranges::count(m_highlightBlockTypes, type) > 0;
}

bool SquareTileTutorialHighlight::IsListed(const Grid::ITile& tile) const {
    const Grid::GridCoordinate cell{tile.X(), tile.Y()};
    // The cell is made into a rectangle with itself at both corners. If clipping to it leaves
    // anything, the cell lies inside.
    const auto holdsCell = [cell](const Grid::GridRect& rect) { return !rect.ClippedTo({cell, cell}).IsEmpty(); };
    // One match is enough. The block type is read at the time of the call, so the answer for a
    // cell can change as blocks move.
    return std::ranges::count(m_highlightTiles, cell) > 0 || std::ranges::any_of(m_highlightTilesRect, holdsCell) ||
           IsListed(tile.GetBlockType());
}

void SquareTileTutorialHighlight::HighlightTile(const Grid::ITile& tile) {
    const Ref<TileView> view = tile.Self()->GetComponentInChildren<TileView>();
    // A cell without a view is passed over and stays under the shade.
    if (!view) return;
    view->Lift(CellOrder);
    m_liftedViews.push_back(view);
}

void SquareTileTutorialHighlight::LowerTiles() {
    for (const Ref<TileView>& view : m_liftedViews) {
        // A view may have gone since it was lifted, so each is tested before it is lowered.
        if (view) view->ResetSortingLayer();
    }
    // Emptied so that lowering twice in a row does not touch the same views again.
    m_liftedViews.clear();
}

}  // namespace Nalvo::PuzzleCore::Tutorials
