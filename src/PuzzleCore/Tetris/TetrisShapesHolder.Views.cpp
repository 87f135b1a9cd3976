/*
 * Builds and updates what the player sees of the hand. Each dealt shape becomes a container under
 * its slot's object, filled with one view per block, centred, and then optionally flown in from
 * the spawn origin. Tinting, hiding and dragging all find those views again through the slot's
 * children, so the hierarchy is the only link between a shape and its picture.
 */
#include "PuzzleCore/Tetris/TetrisShapesHolder.h"

#include "Engine/Animation/AnimationPlayer.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Scene/World.h"
#include "PuzzleCore/Grid/SquareTile.h"
#include "PuzzleCore/Grid/Views/TileView.h"
#include "PuzzleCore/Rules/RuleNames.h"

namespace Nalvo::PuzzleCore::Tetris {

using Engine::Inactive;
using Engine::SceneObject;
using Grid::Views::TileView;
using Grid::Views::SortingLayers::Lifted;

namespace {

constexpr std::string_view ShowClip = "Show";
constexpr int BlockSortingOrder = 1;
constexpr float FlyInSeconds = 0.5f;
constexpr float FlyInDelayPerSlot = 0.1f;
constexpr float HelperMarkSeconds = 1.0f;

}  // namespace

void TetrisShapesHolder::ShowPanel(bool show) const {
    // Switching the parent leaves the canvas's own active state alone, which RefreshCanvasVisuals
    // sets by rule.
    m_shapesLeftCanvas->Parent()->SetActive(show);
}

void TetrisShapesHolder::RefreshCanvasVisuals() const {
    m_shapesLeftCanvas->SetActive(m_grid->IsRuleOn(RuleNames::TetrisOutOfShapesFail));
    if (m_chargeablePowerUpsCanvas) {
        m_chargeablePowerUpsCanvas->SetActive(!m_grid->IsRuleOn(RuleNames::TetrisUseMatchedPowerUps));
    }
}

void TetrisShapesHolder::VisualiseShape(int offsetX, int offsetY, const HandShape& shape) const {
    for (const auto [x, y] : shape.Cells()) {
        const Ref<Grid::ITile> tile = m_grid->GetTile(offsetX + x, offsetY + y);
        // Expects a template that is not coloured yet, whose filled cells are 1. Cells without a
        // tile are passed over.
        if (tile && shape(x, y) == 1) tile->SetObscured(true, HelperMarkSeconds);
    }
}

// ---- A shape in its slot

SceneObject& TetrisShapesHolder::SlotObject(int slotIndex) const {
    return GetSquareTileSlot(slotIndex)->Owner();
}

Ref<SceneObject> TetrisShapesHolder::CreateSlotContainer(int slotIndex) const {
    Ref<SceneObject> container = Engine::Instantiate(m_slotContainerTemplate, &SlotObject(slotIndex));
    container->SetLocalPosition(glm::vec3(0.0f));
    container->SetLocalScale(glm::vec3(1.0f));
    return container;
}

void TetrisShapesHolder::ShowShape(const Ref<SceneObject>& container, const HandShape& shape) const {
    for (const auto [x, y] : shape.Cells()) {
        const Ref<Engine::Template> viewTemplate = m_grid->GetBlockTemplate(Grid::ToBlockType(shape(x, y)));
        // A filled cell whose type has no template leaves a gap in the picture, but stays part of
        // the shape.
        if (shape(x, y) == 0 || !viewTemplate) continue;

        const Ref<SceneObject> view = Engine::Instantiate(viewTemplate, container);
        view->SetName(Format("Block_{0:00}_{1:00}", x, y));
        view->SetLocalScale(glm::vec3(TileSize));
        view->SetLocalPosition(glm::vec3(x, y, 0) * TileSize);
        const Ref<TileView> sorting = TileView::EnsureComponent(*view, Lifted);
        sorting->SetSortingLayer(Lifted, false);
        sorting->SetSortingOrder(BlockSortingOrder);
    }
    // Centres the shape on the slot. Three blocks in a row sit at 0, 50 and 100, so the container
    // moves by -50 and they end up at -50, 0 and 50.
    container->SetLocalPosition(glm::vec3(shape.Width() - 1, shape.Height() - 1, 0) * TileSize / -2.0f);

    const Ref<Engine::AnimationPlayer> animation = container->GetComponent<Engine::AnimationPlayer>();
    if (animation && animation->HasClip(ShowClip)) animation->Play(ShowClip);
}

void TetrisShapesHolder::FlyIn(const Ref<SceneObject>& container, int slotIndex) const {
    // Must be read before the container is moved to the spawn origin, and after ShowShape has
    // centred it. Slot 0 starts at once and slot 2 after 0.2 seconds, so the shapes arrive one
    // behind the other.
    const glm::vec3 rest = container->LocalPosition();
    container->SetPosition(m_shapeSpawnOrigin->Position());
    const auto move = [container, from = container->LocalPosition(), rest](float progress) {
        container->SetLocalPosition(glm::mix(from, rest, Engine::Clamp01(progress)));
    };
    Engine::Tweens::Value(container, 0.0f, 1.0f, FlyInSeconds, {container.Get(), move})
        .SetEase(Engine::Ease::InOutCubic)
        .SetDelay(static_cast<float>(slotIndex) * FlyInDelayPerSlot)
        .OnComplete({container.Get(), [container] { container->SetLocalScale(glm::vec3(1.0f)); }});
}

void TetrisShapesHolder::RefreshShapeSlotVisuals() const {
    for (const auto& [slot, shape] : m_shapeInSlots) {
        // White takes the tint off again when a shape that fitted nowhere has found room.
        const Engine::Color tint =
            m_validMoveResolver->HasValidMove(shape) ? Engine::Colors::White : m_noValidMovesColor;
        SlotObject(slot).ForEachObject(Inactive::Skip, [tint](const SceneObject& object) {
            if (const auto renderer = object.GetComponent<Engine::SpriteRenderer>()) renderer->SetColor(tint);
        });
    }
}

void TetrisShapesHolder::EnableSlot(int slotIndex, bool enable) const {
    if (!IsSlot(slotIndex)) return;
    // Inactive views are included, or blocks hidden by an earlier call could not be found to be
    // shown again.
    for (const Ref<TileView>& view : SlotObject(slotIndex).GetComponentsInChildren<TileView>(Inactive::Include)) {
        // A view that reset itself on waking would sink under the shade that a tutorial has lifted it above.
        view->SetSortingLayer(Lifted, false);
        view->Owner().SetActive(enable);
        view->SetSortingLayer(Lifted, true);
    }
}

// ---- A shape under the finger

Ref<SceneObject> TetrisShapesHolder::PrepareDragShape(int slotIndex) {
    const SceneObject& slot = SlotObject(slotIndex);
    Ref<SceneObject> dragShape = Engine::CreateObject("DragShapeContainer");
    dragShape->SetPosition(slot.Position());

    // The containers of earlier shapes stay until the end of the frame in which they were cleared.
    const Ref<SceneObject> copy = Engine::Instantiate(slot.Child(slot.ChildCount() - 1), dragShape);
    // Undoes the centring, so that the shape's cell (0, 0) sits on the origin of the drag
    // container.
    copy->SetLocalPosition(glm::vec3(0.0f));

    // A rule value of zero or below counts as a scale of 1.
    const float ruleScale = m_grid->FloatRule(RuleNames::DragShapeScale);
    const float scale = ruleScale > 0.0f ? ruleScale : 1.0f;
    const bool scalesWhole = m_grid->IsRuleOn(RuleNames::DragShapeScaleWhole);
    // Dividing by TileSize turns the spacing of 50 into 1, a board cell. With a rule scale of 0.8,
    // scaling the whole shrinks both the blocks and their spacing to 0.8; otherwise the spacing
    // stays 1 and only the blocks shrink, through their own scale of 50 * 0.8 = 40.
    copy->SetLocalScale(glm::vec3((scalesWhole ? scale : 1.0f) / TileSize));
    for (const Ref<TileView>& view : copy->GetComponentsInChildren<TileView>()) {
        if (!scalesWhole) view->Owner().SetLocalScale(glm::vec3(TileSize * scale));
        view->SetSortingLayer(Lifted, true);
    }
    // A copy, so it outlasts the clearing of the slot. The slot has to hold a shape, since the
    // view copied above is its last child.
    m_dragShape = m_shapeInSlots[slotIndex];
    return dragShape;
}

}  // namespace Nalvo::PuzzleCore::Tetris
