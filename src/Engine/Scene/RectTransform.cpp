/*
 * Works out a rectangle from its parent's rectangle, its anchors, its pivot and its size delta.
 * Sizes are computed on demand, going up through the parents, so nothing has to be stored for
 * them. The setters mark the object as moved, and Layout compares the size with the last one it
 * saw to tell the object's running components of a change.
 */
#include "Engine/Scene/RectTransform.h"

#include "Engine/Core/Format.h"
#include "Engine/Scene/Fields.h"

namespace Nalvo::Engine {

namespace {

constexpr Anchors AtPoint(float x, float y) {
    return {{x, y}, {x, y}};
}

constexpr std::pair<std::string_view, Anchors> NamedAnchors[] = {
    {"top-left", AtPoint(0.0f, 1.0f)},    {"top", AtPoint(0.5f, 1.0f)},    {"top-right", AtPoint(1.0f, 1.0f)},
    {"left", AtPoint(0.0f, 0.5f)},        {"center", AtPoint(0.5f, 0.5f)}, {"right", AtPoint(1.0f, 0.5f)},
    {"bottom-left", AtPoint(0.0f, 0.0f)}, {"bottom", AtPoint(0.5f, 0.0f)}, {"bottom-right", AtPoint(1.0f, 0.0f)},
    {"fill", RectTransform::Fill},
};

}  // namespace

// Text is handled first because Elements fails on anything but a list. A list of two sets both
// corners to one point; any other length is read as four sides.
void Anchors::Read(const ContentNode& node) {
    if (node.IsString()) {
        const auto* const named = std::ranges::find(NamedAnchors, node.String(), [](auto& row) { return row.first; });
        if (named == std::end(NamedAnchors)) node.Fail(Format("unknown anchor \"{0}\"", node.String()));
        *this = named->second;
    } else if (node.Elements().size() == 2) {
        Min = Max = ReadValue<glm::vec2>(node);
    } else {
        const auto sides = ReadValue<glm::vec4>(node);
        *this = {{sides[0], sides[1]}, {sides[2], sides[3]}};
    }
}

void RectTransform::Describe(Fields& fields) {
    fields("anchor", m_anchors);
    fields("pivot", m_pivot);
    fields("size", m_sizeDelta);
}

void RectTransform::SetAnchors(const Anchors& anchors) {
    // The exchange stores the new value and yields the old one, so setting an equal value marks
    // nothing.
    if (std::exchange(m_anchors, anchors) != anchors) Owner().MarkMoved();
}

void RectTransform::SetSizeDelta(glm::vec2 sizeDelta) {
    if (std::exchange(m_sizeDelta, sizeDelta) != sizeDelta) Owner().MarkMoved();
}

glm::vec2 RectTransform::Size() const {
    // Anchors at one point span nothing, so the parent need not be asked. Otherwise, filling a 400
    // by 300 parent with a delta of (-20, -20) gives 380 by 280.
    if (m_anchors.Min == m_anchors.Max) return m_sizeDelta;
    return ParentBounds().Size() * (m_anchors.Max - m_anchors.Min) + m_sizeDelta;
}

Bounds RectTransform::LocalBounds() const {
    const glm::vec2 size = Size();
    // The pivot lies at the local origin: a 100 by 40 rectangle with its pivot at (0.5, 0.5) runs
    // from (-50, -20) to (50, 20).
    return {-m_pivot * size, (1.0f - m_pivot) * size};
}

bool RectTransform::ContainsWorldPoint(glm::vec3 point) const {
    const Affine& space = Owner().WorldTransform();
    // Flatness is tested first, since a flat transform has no inverse to apply.
    return !space.IsFlat() && LocalBounds().Contains(space.ApplyInverse(point));
}

void RectTransform::Layout() {
    const glm::vec2 size = Size();
    // The first layout has no earlier size, so value_or makes it compare equal: it records the
    // size and notifies nobody.
    if (std::exchange(m_lastSize, size).value_or(size) == size) return;
    for (const Ref<Component>& component : Owner().GetComponents<Component>()) {
        if (component->IsRunning()) RunGuarded([&component] { component->OnRectResized(); });
    }
}

Bounds RectTransform::ParentBounds() const {
    const SceneObject* const parent = Owner().m_parent;
    // A missing parent, or one without a rectangle, counts as default Bounds, which ends the
    // climb.
    return parent && parent->m_rect ? parent->m_rect->LocalBounds() : Bounds();
}

glm::vec2 RectTransform::AnchorPoint() const {
    const Bounds parent = ParentBounds();
    // The pivot picks the point between the anchors. On an axis where the parent runs from -200 to
    // 200, anchors 0.25 and 0.75 with pivot 1 give -200 + 400 * 0.75 = 100.
    return parent.Min + parent.Size() * glm::mix(m_anchors.Min, m_anchors.Max, m_pivot);
}

}  // namespace Nalvo::Engine
