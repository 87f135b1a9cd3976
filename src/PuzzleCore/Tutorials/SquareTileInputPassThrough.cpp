/*
 * Lays a tutorial area over a board cell and turns pointer events on it into calls on the tiles
 * beneath. Setup comes first, since it stores the grid that the raycasts use and looks up the
 * optional override on the same object. A press remembers the tile it started from, drags go to
 * the tile under the pointer, and the release clears that memory and either completes the gesture
 * or cancels it. Tiles and target areas are found by separate raycasts along the same kind of
 * corrected ray.
 */
#include "PuzzleCore/Tutorials/SquareTileInputPassThrough.h"

#include "Engine/Input/BoxCollider.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Scene/Fields.h"
#include "Engine/Scene/RectTransform.h"
#include "Engine/Scene/SceneObject.h"
#include "Puzzle/Utils/Audio/AudioSignals.h"
#include "PuzzleCore/Grid/SquareGrid.h"
#include "PuzzleCore/Grid/SquareTile.h"
#include "PuzzleCore/Grid/Views/TileView.h"

namespace Nalvo::PuzzleCore::Tutorials {

using Engine::BoxCollider;
using Engine::PointerEvent;
using Engine::SceneObject;
using Grid::SquareTile;

namespace {

constexpr std::string_view TargetLayer = "UI";
constexpr float WholeBoardSize = 3000.0f;
// Above the orders 3 to 6 that SquareTileTutorialHighlight passes to Lift, so this area's visual
// lies over lifted cells.
constexpr int VisualSortingOrder = 40;

}  // namespace

float SquareTileInputPassThrough::CellPitch(const Grid::TileGrid& grid) {
    // The cell at (0, 0) is read before the count is looked at, so callers must not pass an empty
    // grid.
    const SceneObject& first = *grid(0, 0)->Self();
    if (grid.CellCount() == 1) return first.WorldTransform().Scale().x;
    const Ref<Grid::ITile>& next = grid.Width() > 1 ? grid(1, 0) : grid(0, 1);
    return glm::distance(first.Position(), next->Self()->Position());
}

void SquareTileInputPassThrough::Describe(Engine::Fields& fields) {
    fields("x", m_x);
    fields("y", m_y);
    fields("targetSceneObject", m_targetSceneObject);
    fields("coverWholeBoard", m_coverWholeBoard);
    fields("tapToContinue", m_tapToContinue);
    fields("shakeDelay", m_shakeDelay);
}

void SquareTileInputPassThrough::OnDestroy() {
    // Plays whenever a tap-to-continue area is destroyed, not at the press itself.
    if (m_tapToContinue) PlaySound(AudioClipEvent::Tap);
}

// ---- Placement

glm::vec2 SquareTileInputPassThrough::ConvertWorldToCanvas(const Engine::Camera& cam,
                                                           const Engine::RectTransform& canvas,
                                                           glm::vec3 worldPosition) {
    // Subtracting a half moves the origin to the middle: on a canvas of 1000 by 2000, the viewport
    // point (0.75, 0.5) becomes (250, 0).
    return (cam.WorldToViewportPoint(worldPosition) - 0.5f) * canvas.Size();
}

glm::vec2 SquareTileInputPassThrough::GetEdgeSizeOnCanvas(const Engine::Camera& cam,
                                                          const Engine::RectTransform& canvas, glm::vec3 cell,
                                                          glm::vec3 nextCell) {
    // Only the horizontal distance is measured and it fills both components, so nextCell has to
    // lie to the right for a positive size.
    return glm::vec2(ConvertWorldToCanvas(cam, canvas, nextCell).x - ConvertWorldToCanvas(cam, canvas, cell).x);
}

void SquareTileInputPassThrough::Setup(Ref<Grid::SquareGrid> squareGrid, const Engine::Camera& cam,
                                       const Engine::RectTransform& canvas, const Grid::TileGrid& grid) {
    // IsOverTarget finds the target by a raycast, so it needs a collider. This comes before the
    // override's return so that it holds for both ways of placing, and a collider already there is
    // kept when Setup runs again.
    if (Target() && !Target()->GetComponent<BoxCollider>()) Target()->AddComponent<BoxCollider>();
    m_grid = std::move(squareGrid);
    m_overrideFunction = Owner().GetComponent<ISquareTileInputPassThroughFunction>();
    // An override takes over the placing entirely: the cell, the resizing and the nudge below are
    // all skipped.
    if (m_overrideFunction) return m_overrideFunction->Setup(cam, canvas, grid);
    if (!grid.Contains(m_x, m_y)) return;

    const glm::vec3 cell = grid(m_x, m_y)->Self()->Position();
    // Only x and y follow the cell. The area keeps its own depth.
    Owner().SetPosition({cell.x, cell.y, Owner().Position().z});
    if (!Owner().Rect()) return;

    // The neighbour is worked out from the pitch rather than read from the grid, so a cell in the
    // last column works too.
    Resize(GetEdgeSizeOnCanvas(cam, canvas, cell, cell + glm::vec3(CellPitch(grid), 0.0f, 0.0f)));
    if (const auto visual = Owner().GetComponentInChildren<Grid::Views::TileView>()) visual->Lift(VisualSortingOrder);
    // Not awaited, so Setup returns at once and the nudge follows after its delay. Each run of
    // Setup with a target starts another.
    if (Target()) NudgeTowardTarget(grid(m_x, m_y)).Forget();
}

void SquareTileInputPassThrough::Resize(glm::vec2 cellSize) const {
    Owner().Rect()->SetSizeDelta(m_coverWholeBoard ? glm::vec2(WholeBoardSize) : cellSize);
    // Children are scaled to one cell even when the area itself covers the whole board, so a
    // marker keeps the size of its cell.
    for (const auto& child : Owner().ChildList()) child->SetLocalScale({cellSize, 0.0f});
}

void SquareTileInputPassThrough::UpdateCollider() const {
    const Ref<BoxCollider> collider = Owner().GetComponent<BoxCollider>();
    // Setup does not call this, so it has to be called after the rectangle has changed.
    if (collider && Owner().Rect()) collider->SetSize(Owner().Rect()->Size());
}

Task<> SquareTileInputPassThrough::NudgeTowardTarget(Ref<Grid::ITile> tile) {
    co_await DelaySeconds(m_shakeDelay);
    // Tile and target are tested after the wait, and the direction is measured then, so a target
    // that has moved meanwhile is still aimed at.
    if (tile && Target()) tile->Shake(Target()->Position() - Owner().Position());
}

// ---- The pointer

Ref<SquareTile> SquareTileInputPassThrough::RaycastForSquareTile(const Ref<SceneObject>& go, glm::vec3 position,
                                                                 bool ignoreOverride, bool useOffset) const {
    // The override is given only the position. The object and the offset play no part in its
    // answer.
    if (m_overrideFunction && !ignoreOverride) return m_overrideFunction->RaycastForSquareTile(position);
    const auto hit = SquareTile::CastAtCells(SquareTile::GetOffsetCorrectedRay(m_grid, go, position, useOffset));
    return hit ? hit->GetComponent<SquareTile>() : nullptr;
}

Ref<SquareTileInputPassThrough> SquareTileInputPassThrough::RaycastForSquareTileInputPasThrough(
    const Ref<SceneObject>& go, glm::vec3 position) const {
    const Engine::Ray ray = SquareTile::GetOffsetCorrectedRay(m_grid, go, position, true);
    // The layer keeps this search to tutorial areas, where the search for tiles goes through
    // CastAtCells.
    const std::optional<Engine::RaycastHit> hit = Engine::Raycast(ray, SquareTile::RayLength, TargetLayer);
    return hit ? hit->Object->GetComponent<SquareTileInputPassThrough>() : nullptr;
}

Ref<SquareTile> SquareTileInputPassThrough::DraggedOver(const PointerEvent& event) const {
    // The override is passed over here: it may name the tile that a press stands for, but a drag
    // is matched to the cells under the pointer, with the offset applied.
    return Target() ? RaycastForSquareTile(event.HitObject, event.WorldPosition, true, true) : nullptr;
}

bool SquareTileInputPassThrough::IsOverTarget(const PointerEvent& event) const {
    const auto gate = RaycastForSquareTileInputPasThrough(event.HitObject, event.WorldPosition);
    // Objects are compared, not cells, so another area lying over the same cell does not count as
    // the target.
    return gate && Target() == &gate->Owner();
}

void SquareTileInputPassThrough::OnPointerDown(const PointerEvent& event) {
    if (Target()) {
        // The press may be answered by the override and uses no offset. What it finds is kept,
        // because the release needs it to end the drag.
        m_startedDragFromTile = RaycastForSquareTile(event.HitObject, event.WorldPosition, false, false);
        if (m_startedDragFromTile) m_startedDragFromTile->OnPointerDown(m_startedDragFromTile->Self());
    } else if (m_tapToContinue) {
        OnDragDone();
    }
}

void SquareTileInputPassThrough::OnDrag(const PointerEvent& event) {
    if (const Ref<SquareTile> tile = DraggedOver(event)) tile->OnDrag(tile->Self(), event.WorldPosition);
}

void SquareTileInputPassThrough::OnPointerEnter(const PointerEvent& event) {
    if (const Ref<SquareTile> tile = DraggedOver(event)) tile->OnPointerEnter(event);
}

void SquareTileInputPassThrough::OnPointerExit(const PointerEvent& event) {
    if (const Ref<SquareTile> tile = DraggedOver(event)) tile->OnPointerExit(event);
}

void SquareTileInputPassThrough::OnPointerUp(const PointerEvent& event) {
    // Cleared before any tile is called, so a second release does nothing. A release whose press
    // found no tile stops here as well.
    const Ref<SquareTile> start = std::exchange(m_startedDragFromTile, nullptr);
    if (!start) return;

    const Ref<SquareTile> tile = DraggedOver(event);
    // Both a tile and the target area must be under the pointer. Otherwise the release is reported
    // with the starting tile's object and position and with false, to the tile under the pointer
    // or, if there is none, to the starting one.
    if (tile && IsOverTarget(event)) {
        tile->OnPointerUp(tile->Self(), event.WorldPosition, true);
        // Raised after the tile has had its release, so listeners hear of the gesture once the
        // board has been told.
        OnDragDone();
    } else {
        (tile ? tile : start)->OnPointerUp(start->Self(), start->Self()->Position(), false);
    }
}

}  // namespace Nalvo::PuzzleCore::Tutorials
