/*
 * Turns presses, drags and releases on one cell into calls on the grid's current drag handler, and
 * passes visual requests on to the cell's scene objects and block views. A press that the grid
 * accepts notes the start time and starts the drag; drags then cast a ray to find the cell below,
 * and m_didDragExitBlockAfterDrag decides how the release finds its target. The nudge is a
 * repeating task plus a tween, and both are ended through StopShaking. Setup has to give the cell
 * its grid and coordinates first, since pointer events do nothing without them.
 */
#include "PuzzleCore/Grid/SquareTile.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Geometry.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Core/Time.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Scene/Fields.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Scene/Template.h"
#include "Engine/UI/EventSystem.h"
#include "Puzzle/ObjectPool/SceneObjectPool.h"
#include "PuzzleCore/Grid/Model/IGridDragHandler.h"
#include "PuzzleCore/Grid/SquareGrid.h"
#include "PuzzleCore/Grid/Views/MatchableView.h"
#include "PuzzleCore/Grid/Views/PieceComposer.h"
#include "PuzzleCore/Rules/RuleNames.h"

namespace Nalvo::PuzzleCore::Grid {

using Engine::SceneObject;

namespace {

constexpr std::string_view CellLayer = "Default";
constexpr float RayHeadStart = 10.0f;  ///< how far in front of the touched point a ray begins
constexpr float BehindEverything = 999.0f;

}  // namespace

void SquareTile::Describe(Engine::Fields& fields) {
    fields("tile", m_tile);
    fields("content", m_content);
    fields("glimmer", m_glimmer);
    fields("hoverTileTemplate", m_hoverTileTemplate);
    fields("squareTileType", m_squareTileType);
    fields("darkSpriteOnCenter", m_darkSpriteOnCenter);
    fields("obscuredSprite", m_obscuredSprite);
    fields("tileBorderPieceComposer", m_tileBorderPieceComposer);
    fields("tileGlimmerPieceComposer", m_tileGlimmerPieceComposer);
    fields("parentGrid", m_parentGrid);
    fields("shakeEaseType", m_shakeEaseType);
    fields("shakeTime", m_shakeTime);
    fields("shakeStrength", m_shakeStrength);
    fields("shakeRepeatInterval", m_shakeRepeatInterval);
    fields("x", m_x);
    fields("y", m_y);
}

// Composers that are already set are kept; only a missing one is looked up, on the tile or glimmer
// object itself.
void SquareTile::Awake() {
    using Views::PieceComposer;
    if (!m_tileBorderPieceComposer && m_tile) m_tileBorderPieceComposer = m_tile->GetComponent<PieceComposer>();
    if (!m_tileGlimmerPieceComposer && m_glimmer) m_tileGlimmerPieceComposer = m_glimmer->GetComponent<PieceComposer>();
    SetObscured(false, 0.0f);
}

void SquareTile::Setup(Ref<SquareGrid> parentGrid, int x, int y) {
    m_parentGrid = std::move(parentGrid);
    m_x = x;
    m_y = y;
}

std::string SquareTile::ToString() const {
    return Format("({0},{1})", m_x, m_y);
}

// A cell without a grid and a cell with an invalid block both read as Empty, so callers cannot
// tell them apart.
BlockType SquareTile::GetBlockType() const {
    const SquareBlock block = m_parentGrid ? m_parentGrid->GetSquareBlock(m_x, m_y, false) : SquareBlock::Invalid;
    return block.IsValid() ? block.Type : BlockType::Empty;
}

Ref<IGrid> SquareTile::ParentGrid() const {
    return m_parentGrid;
}

// ---- Visuals

void SquareTile::ResetVisuals() {
    StopShaking();
    SetGlimmer(false, SquareGridDirection::None);
    if (BaseView()) BaseView()->ResetMaterial();
}

void SquareTile::RemoveContent() {
    // The views are dropped first, and even when there is no content object, so the cell keeps no
    // reference to a view that goes to the pool.
    m_matchableViews = {};
    if (!m_content) return;
    for (const Ref<SceneObject>& view : m_content->Children()) Puzzle::ObjectPool::SceneObjectPool::Dispose(view);
}

void SquareTile::SetBlockView(const Ref<Views::MatchableView>& view, int layer) {
    // Only layers 0 and 1 exist. at() throws for others, including a negative layer, which the
    // cast turns into a huge index.
    m_matchableViews.at(static_cast<std::size_t>(layer)) = view;
}

void SquareTile::UpdateBlockView(SquareGridDirection connectedEdges, int layer) {
    // Stored before the view is looked up, so LastConnectedEdges reports the latest call for
    // either layer, even one that has no view.
    m_lastConnectedEdges = connectedEdges;
    if (const auto& view = m_matchableViews.at(static_cast<std::size_t>(layer)))
        view->SetConnectedBlocks(connectedEdges);
}

void SquareTile::Highlight() {
    if (BaseView()) BaseView()->Highlight(true);
}

// The edges matter only when showing, which is why ResetVisuals can pass None.
void SquareTile::SetGlimmer(bool show, SquareGridDirection connectedEdges) {
    if (!m_glimmer) return;
    m_glimmer->SetActive(show);
    if (show && m_tileGlimmerPieceComposer) m_tileGlimmerPieceComposer->SetConnectedBlocks(connectedEdges);
}

void SquareTile::SetTileVisibility(bool show) {
    if (m_tile) m_tile->SetActive(show);
}

void SquareTile::UpdateBlockViewWithPowerUp(BlockType powerUpType) {
    if (BaseView()) BaseView()->SetPowerUpIcon(powerUpType);
}

void SquareTile::UpdateBorderView(SquareGridDirection connectedEdges) {
    if (m_tileBorderPieceComposer) m_tileBorderPieceComposer->SetConnectedBlocks(connectedEdges);
}

void SquareTile::SetSelectedTile(bool selected) {
    if (m_darkSpriteOnCenter) m_darkSpriteOnCenter->SetEnabled(selected);
}

// A duration of 2 sets the state now and uncovers the cell two seconds later; with 0 no timer
// starts. RevealAfter passes 0 itself, or each reveal would start another.
void SquareTile::SetObscured(bool obscured, float duration) {
    if (!m_obscuredSprite) return;
    m_obscuredSprite->SetEnabled(obscured);
    if (duration > 0.0f) RevealAfter(duration).Forget();
}

Task<> SquareTile::RevealAfter(float seconds) {
    co_await DelaySeconds(seconds);
    SetObscured(false, 0.0f);
}

// ---- The nudge

void SquareTile::Shake(glm::vec3 direction) {
    // Must come before the new loop: it restarts the cancellation source, so that RepeatShake
    // takes a token the old loop does not share.
    StopShaking();
    RepeatShake(direction).Forget();
}

Task<> SquareTile::RepeatShake(glm::vec3 direction) {
    co_await EndWith(m_shaking.Token());
    m_repeatShake = true;
    // The condition is tested after the wait, so one nudge plays even during a drag, and a drag is
    // noticed only at the end of an interval. With the default values a nudge moves for 0.5 of
    // every 3 seconds.
    do {
        // Only the direction counts, not its length: (0, 3, 0) with the default strength of 0.2
        // gives a reach of (0, 0.2, 0).
        StartNudge(Engine::NormalizeOrZero(direction) * m_shakeStrength);
        co_await DelaySeconds(m_shakeRepeatInterval);
    } while (m_repeatShake && (!m_parentGrid || !m_parentGrid->GridDragHandler()->IsDragging()));
    m_repeatShake = false;
    ResetVisuals();
}

void SquareTile::StartNudge(glm::vec3 reach) {
    // The clamp keeps an ease that overshoots within the reach: progress 1.1 still gives the full
    // offset and no more.
    const auto move = [this, reach](float progress) { SetNudgeOffset(reach * Engine::Clamp01(progress)); };
    m_shakeTween = Engine::Tweens::Value(&Owner(), 0.0f, 1.0f, m_shakeTime, {this, move})
                       .SetEase(m_shakeEaseType)
                       .OnComplete({this, [this] { SetNudgeOffset(glm::vec3(0.0f)); }});
}

void SquareTile::StopShaking() {
    m_repeatShake = false;
    m_shaking.Restart();
    // Cancelled with completion because the return to offset zero sits in StartNudge's OnComplete;
    // otherwise the cell could stay displaced.
    m_shakeTween.CancelWithCompletion();
}

void SquareTile::SetNudgeOffset(glm::vec3 offset) const {
    if (m_glimmer) m_glimmer->SetLocalPosition(offset);
    if (m_content) m_content->SetLocalPosition(offset);
}

// ---- The pointer

Engine::Ray SquareTile::GetOffsetCorrectedRay(const Ref<SquareGrid>& grid, const Ref<SceneObject>& go,
                                              glm::vec3 worldPosition, bool useOffset) {
    if (!go) return {Engine::Forward * BehindEverything};

    // Ten of RayLength's 100 units lead up to the touched point, which leaves 90 beyond it.
    glm::vec3 origin = worldPosition - Engine::Forward * RayHeadStart;
    // The offsets lift what a finger drags out from under it; a mouse pointer hides nothing.
    if (grid && useOffset && !Engine::EventSystem::IsHandlingMouse()) {
        // With a vertical offset of 1.5, a finger at y = 2 casts at y = 3.5.
        origin.x += grid->FloatRule(Rules::RuleNames::FingerHorizontalOffset);
        origin.y += grid->FloatRule(Rules::RuleNames::FingerVerticalOffset);
    }
    // Applies to mouse and finger alike and whatever useOffset says, but only sideways; the
    // shape's y offset is not used.
    if (grid && grid->GridDragHandler()) origin.x += grid->GridDragHandler()->GetShapeOffset().x;
    return {origin};
}

Ref<SceneObject> SquareTile::CastAtCells(const Engine::Ray& ray) {
    const std::optional<Engine::RaycastHit> hit = Engine::Raycast(ray, RayLength, CellLayer);
    return hit ? hit->Object : nullptr;
}

Ref<ITile> SquareTile::GetTileComponent(const Ref<SceneObject>& target) {
    return target ? target->GetComponent<ITile>() : nullptr;
}

// The exit flag is cleared for each accepted press, so that the release is judged by this press
// alone.
void SquareTile::OnPointerDown(const Ref<SceneObject>& go) {
    if (!m_parentGrid || !m_parentGrid->CanDrag()) return;
    m_parentGrid->GridDragHandler()->SetDragStarted(Time::Now());
    m_didDragExitBlockAfterDrag = false;
    TryStartDrag(go);
}

void SquareTile::OnDrag(const Ref<SceneObject>& go, glm::vec3 hitPosition) {
    if (!m_parentGrid) return;
    const Engine::Ray ray = GetOffsetCorrectedRay(m_parentGrid, go, hitPosition, true);
    const Ref<ITile> tile = GetTileComponent(CastAtCells(ray));
    if (!tile) return;

    const Ref<IGridDragHandler> handler = m_parentGrid->GridDragHandler();
    const Ref<ITile> hoverTile = handler->GetHoverTile();
    // Compared before the handler hears of the new tile, while its hover tile can still be the
    // earlier one. Once set, the flag stays set when the finger comes back.
    if (hoverTile && hoverTile != tile) m_didDragExitBlockAfterDrag = true;
    // The position is taken from the ray, so it includes the finger and shape offsets.
    handler->OnDrag(tile, ray.Origin + ray.Direction);
}

void SquareTile::OnPointerUp(const Engine::PointerEvent& event) {
    OnPointerUp(event.HitObject, event.WorldPosition, true);
}

void SquareTile::OnPointerUp(const Ref<SceneObject>& go, glm::vec3 pointerPosition, bool useOffset) {
    // A tap casts no ray, because the finger offsets could move it onto a neighbouring cell.
    if (!m_didDragExitBlockAfterDrag) return TryEndDrag(go);
    TryEndDrag(CastAtCells(GetOffsetCorrectedRay(m_parentGrid, go, pointerPosition, useOffset)));
}

void SquareTile::TryStartDrag(const Ref<SceneObject>& target) const {
    const Ref<ITile> tile = GetTileComponent(target);
    if (m_parentGrid && tile) m_parentGrid->GridDragHandler()->StartDrag(tile);
}

// Unlike TryStartDrag, this passes a null tile on, so the handler also hears of a release over no
// cell.
void SquareTile::TryEndDrag(const Ref<SceneObject>& target) const {
    if (m_parentGrid) m_parentGrid->GridDragHandler()->EndDrag(GetTileComponent(target));
}

void SquareTile::ValidateDragPosition(const Ref<SceneObject>& target) const {
    const Ref<ITile> tile = GetTileComponent(target);
    if (m_parentGrid && tile) m_parentGrid->GridDragHandler()->ValidateDragPosition(tile);
}

}  // namespace Nalvo::PuzzleCore::Grid
