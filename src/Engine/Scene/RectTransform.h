#pragma once

#include <optional>

#include "Engine/Core/Geometry.h"
#include "Engine/Scene/Component.h"

namespace Nalvo::Engine {

class ContentNode;

/// Two points of the parent's rectangle, from (0, 0) at its bottom left to (1, 1) at its top right.
struct Anchors {
    glm::vec2 Min{0.5f};
    glm::vec2 Max{0.5f};

    /// Reads a name such as "top-left" or "fill", one point [x, y], or two [left, bottom, right, top].
    void Read(const ContentNode& node);

    bool operator==(const Anchors&) const = default;
};

/// The rectangle of a piece of interface. It spans its anchors plus its size delta, so it follows its parent's size,
/// and its object's position counts from the anchors.
class RectTransform final : public Component {
public:
    static constexpr Anchors Fill{{0.0f, 0.0f}, {1.0f, 1.0f}};

    void Describe(Fields& fields) override;

    const Anchors& GetAnchors() const { return m_anchors; }
    void SetAnchors(const Anchors& anchors);

    /// The point of the rectangle at which its object stands, and about which it turns and scales.
    glm::vec2 Pivot() const { return m_pivot; }

    /// How much larger it is than the span of its anchors. With anchors at one point, that is its size.
    glm::vec2 SizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(glm::vec2 sizeDelta);

    glm::vec2 Size() const;

    /// The rectangle in its object's own space.
    Bounds LocalBounds() const;

    bool ContainsWorldPoint(glm::vec3 point) const;

private:
    friend class SceneObject;

    void Layout() override;

    Bounds ParentBounds() const;

    /// Where in the parent's space the object's position counts from.
    glm::vec2 AnchorPoint() const;

    Anchors m_anchors;
    glm::vec2 m_pivot{0.5f};
    glm::vec2 m_sizeDelta{0.0f};
    std::optional<glm::vec2> m_lastSize;
};

}  // namespace Nalvo::Engine
