#include "PuzzleCore/Tutorials/TutorialBubble.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "Engine/Scene/Fields.h"
#include "Engine/Scene/RectTransform.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

namespace Nalvo::PuzzleCore::Tutorials {

using Engine::Affine;
using Engine::Bounds;
using Engine::SceneObject;

namespace {

Bounds Mapped(const Affine& space, const Bounds& local) {
    const glm::vec2 a(space.Apply({local.Min, 0.0f}));
    const glm::vec2 b(space.Apply({local.Max, 0.0f}));
    return {glm::min(a, b), glm::max(a, b)};
}

Bounds Joined(const std::optional<Bounds>& a, const Bounds& b) {
    return a ? Bounds{glm::min(a->Min, b.Min), glm::max(a->Max, b.Max)} : b;
}

Bounds Grown(const Bounds& bounds, float by) {
    return {bounds.Min - by, bounds.Max + by};
}

/// How much two rectangles overlap. Two that only touch, give or take a rounding, do not.
float OverlapArea(const Bounds& a, const Bounds& b) {
    constexpr float Touching = 0.001f;
    const glm::vec2 overlap = glm::min(a.Max, b.Max) - glm::max(a.Min, b.Min);
    return overlap.x > Touching && overlap.y > Touching ? overlap.x * overlap.y : 0.0f;
}

/// What an object and the pictures and words below it take up in the world, when `space` places it there. Poses are
/// left out, so that a bubble that pops in or a label that throbs is measured at its resting size, and so are turns,
/// which no bubble has.
std::optional<Bounds> Footprint(const SceneObject& object, const Affine& space) {
    std::optional<Bounds> found;
    if (object.Rect() && (object.GetComponent<Engine::Image>() || object.GetComponent<Engine::Text>()))
        found = Mapped(space, object.Rect()->LocalBounds());
    for (const auto& child : object.ChildList()) {
        if (!child->IsActiveSelf()) continue;
        const Affine childSpace = space * Affine::From(child->LocalPosition(), 0.0f, glm::vec2(child->LocalScale()));
        if (const auto part = Footprint(*child, childSpace)) found = Joined(found, *part);
    }
    return found;
}

}  // namespace

Bounds WorldBoundsOf(const SceneObject& object) {
    return object.Rect() ? Mapped(object.WorldTransform(), object.Rect()->LocalBounds())
                         : Bounds{glm::vec2(object.Position()), glm::vec2(object.Position())};
}

void TutorialBubble::Describe(Engine::Fields& /*fields*/) {}

void TutorialBubble::Awake() {
    m_authoredPosition = Owner().AnchoredPosition();
}

void TutorialBubble::KeepClearOf(std::span<const Bounds> keptClear, const Bounds& room,
                                 std::span<const Bounds> ratherClear) {
    SceneObject& bubble = Owner();
    if (!m_authoredPosition || !bubble.Parent()) return;
    bubble.SetAnchoredPosition(*m_authoredPosition);

    const Affine& parent = bubble.Parent()->WorldTransform();
    const float unit = parent.Scale().y;
    if (unit <= 0.0f) return;
    const auto footprint =
        Footprint(bubble, parent * Affine::From(bubble.LocalPosition(), 0.0f, glm::vec2(bubble.LocalScale())));
    if (!footprint) return;

    // Moving up or down dodges only what lies across the bubble's width.
    const auto acrossOf = [&](std::span<const Bounds> parts) {
        std::vector<Bounds> across;
        for (const Bounds& part : parts) {
            const Bounds grown = Grown(part, Margin * unit);
            if (grown.Min.x < footprint->Max.x && footprint->Min.x < grown.Max.x) across.push_back(grown);
        }
        return across;
    };
    const std::vector<Bounds> across = acrossOf(keptClear);
    const std::vector<Bounds> ratherAcross = acrossOf(ratherClear);
    if (across.empty() && ratherAcross.empty() && footprint->Min.y >= room.Min.y && footprint->Max.y <= room.Max.y)
        return;

    // The nearest places are at the authored one, or just above or below one of the things, or at an edge of the room.
    std::vector<float> shifts{0.0f, room.Max.y - footprint->Max.y, room.Min.y - footprint->Min.y};
    for (const auto* parts : {&across, &ratherAcross}) {
        for (const Bounds& part : *parts) {
            shifts.push_back(part.Max.y - footprint->Min.y);
            shifts.push_back(part.Min.y - footprint->Max.y);
        }
    }
    const float lowest = room.Min.y - footprint->Min.y;
    const float highest = std::max(lowest, room.Max.y - footprint->Max.y);
    const auto covered = [&](float shift, const std::vector<Bounds>& parts) {
        const Bounds moved{footprint->Min + glm::vec2(0.0f, shift), footprint->Max + glm::vec2(0.0f, shift)};
        float area = 0.0f;
        for (const Bounds& part : parts) area += OverlapArea(moved, part);
        return area;
    };
    // What must stay clear comes first; of the places that cover as little of it, the one that covers least of the
    // rest wins, and of those the nearest.
    float best = 0.0f;
    std::optional<std::pair<float, float>> bestCovered;
    for (float shift : shifts) {
        shift = std::clamp(shift, lowest, highest);
        const std::pair<float, float> area{covered(shift, across), covered(shift, ratherAcross)};
        if (!bestCovered || area < *bestCovered || (area == *bestCovered && std::abs(shift) < std::abs(best))) {
            best = shift;
            bestCovered = area;
        }
    }
    bubble.SetAnchoredPosition(*m_authoredPosition + glm::vec2(0.0f, best / unit));
}

}  // namespace Nalvo::PuzzleCore::Tutorials
