#pragma once

#include <glm/glm.hpp>

namespace Nalvo::Engine {

/// An upright rectangle. As everywhere in the engine, y grows upward.
struct Bounds {
    glm::vec2 Min{0.0f};
    glm::vec2 Max{0.0f};

    glm::vec2 Size() const { return Max - Min; }
    glm::vec2 Center() const { return (Min + Max) * 0.5f; }

    bool Contains(glm::vec2 point) const {
        return point.x >= Min.x && point.x <= Max.x && point.y >= Min.y && point.y <= Max.y;
    }

    bool operator==(const Bounds&) const = default;
};

/// Where a local space lies in its parent's: the images of its two axes and of its origin. Depths simply add up.
struct Affine {
    glm::vec2 Right{1.0f, 0.0f};
    glm::vec2 Up{0.0f, 1.0f};
    glm::vec3 Origin{0.0f};

    /// Scales, then turns anticlockwise, then moves.
    static Affine From(glm::vec3 position, float degrees, glm::vec2 scale) {
        if (degrees == 0.0f) return {{scale.x, 0.0f}, {0.0f, scale.y}, position};
        const glm::vec2 right(glm::cos(glm::radians(degrees)), glm::sin(glm::radians(degrees)));
        return {right * scale.x, glm::vec2(-right.y, right.x) * scale.y, position};
    }

    glm::vec2 ApplyToVector(glm::vec2 vector) const {
        return {Right.x * vector.x + Up.x * vector.y, Right.y * vector.x + Up.y * vector.y};
    }

    glm::vec3 Apply(glm::vec3 point) const {
        const glm::vec2 turned = ApplyToVector({point.x, point.y});
        return {Origin.x + turned.x, Origin.y + turned.y, Origin.z + point.z};
    }

    /// Whether the space is squashed to a line or a point, so that nothing maps back into it.
    bool IsFlat() const { return Determinant() == 0.0f; }

    /// The local point that lands on `point`; the origin when the space is flat.
    glm::vec3 ApplyInverse(glm::vec3 point) const {
        if (IsFlat()) return glm::vec3(0.0f);
        const glm::vec3 offset = point - Origin;
        return {(offset.x * Up.y - offset.y * Up.x) / Determinant(),
                (offset.y * Right.x - offset.x * Right.y) / Determinant(), offset.z};
    }

    Affine operator*(const Affine& inner) const {
        return {ApplyToVector(inner.Right), ApplyToVector(inner.Up), Apply(inner.Origin)};
    }

    glm::vec2 Scale() const { return {glm::length(Right), glm::length(Up)}; }
    float Determinant() const { return Right.x * Up.y - Right.y * Up.x; }
};

/// A vector's direction, or zero for a vector too short to have one.
inline glm::vec3 NormalizeOrZero(glm::vec3 vector) {
    constexpr float ShortestLength = 0.00001f;
    const float length = glm::length(vector);
    return length > ShortestLength ? vector / length : glm::vec3(0.0f);
}

}  // namespace Nalvo::Engine
