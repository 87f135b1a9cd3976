/*
 * Fits a root canvas to the screen's view when it wakes, is enabled, is laid out or the view
 * changes. FitToView() sets size, scale and position in that order, and leaves nested canvases
 * alone.
 */
#include "Engine/UI/Canvas.h"

#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/RenderSystem.h"
#include "Engine/Scene/Fields.h"
#include "Engine/Scene/RectTransform.h"

namespace Nalvo::Engine {

void Canvas::Describe(Fields& fields) {
    Sortable::Describe(fields);
    fields("ownSorting", m_ownSorting);
    fields("scaling", m_scaling);
    fields("referenceSize", m_referenceSize);
}

void Canvas::Validate() const {
    // FitToView() divides by this size, so zero must not get through.
    if (std::min(m_referenceSize.x, m_referenceSize.y) < 1.0f) {
        throw std::invalid_argument("referenceSize must be at least 1 each way");
    }
}

bool Canvas::IsRoot() const {
    const Ref<SceneObject> parent = Owner().Parent();
    return !parent || !parent->GetComponentInParent<Canvas>();
}

void Canvas::Awake() {
    if (!Owner().Rect()) Owner().AddComponent<RectTransform>()->SetAnchors(RectTransform::Fill);
    RenderSystem::Current().OnViewChanged += {this, &Canvas::FitToView};
    FitToView();
}

void Canvas::FitToView() {
    if (!IsRoot()) return;
    SceneObject& owner = Owner();
    const Affine parentSpace = owner.Parent()->WorldTransform();
    if (parentSpace.IsFlat()) return;

    const View view = Camera::ScreenView();
    const glm::vec2 pixels(view.PixelSize);
    const glm::vec2 fits = pixels / m_referenceSize;
    // A screen of 1080 x 2400 fits a reference of 1080 x 1920 1.0 and 1.25 times. The smaller
    // factor wins, so the canvas becomes 1080 x 2400 units and shows the whole reference.
    const float pixelsPerUnit = m_scaling == CanvasScaling::Expand ? std::min(fits.x, fits.y) : 1.0f;
    owner.Rect()->SetAnchors({});
    owner.Rect()->SetSizeDelta(pixels / pixelsPerUnit);

    // Moving an object makes all below it work out their places again, so it is moved only when it has to be.
    const glm::vec3 scale(pixelsPerUnit / view.PixelsPerUnit() / parentSpace.Scale(), 1.0f);
    if (scale != owner.LocalScale()) owner.SetLocalScale(scale);
    const glm::vec2 pivot = view.ScreenToWorld(owner.Rect()->Pivot() * pixels);
    // Local minus anchored position is the part that the anchors add. Taking it off turns the
    // wanted local position into an anchored one.
    const glm::vec2 anchor = glm::vec2(owner.LocalPosition()) - owner.AnchoredPosition();
    owner.SetAnchoredPosition(glm::vec2(parentSpace.ApplyInverse({pivot, 0.0f})) - anchor);
}

}  // namespace Nalvo::Engine
