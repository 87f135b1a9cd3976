/*
 * Places the members in two passes: the first adds up their lengths to find the common scale, the
 * second moves a cursor along the line and sets each member's position and scale.
 */
#include "Engine/UI/LayoutGroup.h"

#include <ranges>

#include "Engine/Scene/Fields.h"
#include "Engine/Scene/RectTransform.h"

namespace Nalvo::Engine {

namespace {

bool TakesRoom(const std::shared_ptr<SceneObject>& child) {
    return child->IsActiveSelf() && child->Rect() && !child->IsBeingDestroyed();
}

}  // namespace

void LayoutGroup::Describe(Fields& fields) {
    fields("direction", m_direction);
    fields("alignment", m_alignment);
    fields("spacing", m_spacing);
}

void LayoutGroup::Validate() const {
    if (!Owner().Rect()) throw std::invalid_argument("a layout group needs a \"rect\"");
}

void LayoutGroup::Arrange() {
    const bool isRow = m_direction == Direction::Horizontal;
    const int axis = isRow ? 0 : 1;
    // The vertical line runs down, against the y axis, so that the first child is on top.
    const glm::vec2 along = isRow ? glm::vec2(1.0f, 0.0f) : glm::vec2(0.0f, -1.0f);
    const Bounds area = Owner().Rect()->LocalBounds();
    const float room = area.Size()[axis];
    auto members = Owner().ChildList() | std::views::filter(TakesRoom);

    // Each member adds one spacing, which is one too many. Three members of 100 with a spacing of
    // 10 give -10 + 330 = 320.
    float length = -m_spacing;
    for (const auto& member : members) length += member->Rect()->Size()[axis] + m_spacing;
    const float scale = length > room && room > 0.0f ? room / length : 1.0f;

    const float slack = room - length * scale;
    // The alignment counts as 0, 1 or 2 halves of the slack. With a room of 400 and a length of
    // 320, `Center` starts at -200 + 40 = -160.
    float cursor = -room / 2.0f + slack * static_cast<float>(m_alignment) / 2.0f;
    for (const auto& member : members) {
        const Bounds bounds = member->Rect()->LocalBounds();
        const float extent = bounds.Size()[axis] * scale;
        const glm::vec2 center = area.Center() + along * (cursor + extent / 2.0f);
        // A member's origin need not be its middle, so the scaled offset between them is taken
        // off.
        member->SetLocalPosition({center - bounds.Center() * scale, member->LocalPosition().z});
        member->SetLocalScale(glm::vec3(scale));
        cursor += extent + m_spacing * scale;
    }
}

}  // namespace Nalvo::Engine
