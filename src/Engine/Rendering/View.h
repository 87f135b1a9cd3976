#pragma once

#include "Engine/Core/Color.h"
#include "Engine/Core/Geometry.h"

namespace Nalvo::Engine {

/// What a camera sees, and on how many pixels.
struct View {
    glm::vec2 Center{0.0f};
    float HalfHeight = 5.0f;  ///< in world units
    glm::ivec2 PixelSize{1};
    Color Background = Colors::Black;

    float PixelsPerUnit() const { return static_cast<float>(PixelSize.y) / (2.0f * HalfHeight); }

    /// Screen points are pixels from the bottom left.
    glm::vec2 WorldToScreen(glm::vec2 point) const {
        return (point - Center) * PixelsPerUnit() + glm::vec2(PixelSize) * 0.5f;
    }
    glm::vec2 ScreenToWorld(glm::vec2 point) const {
        return (point - glm::vec2(PixelSize) * 0.5f) / PixelsPerUnit() + Center;
    }

    bool operator==(const View&) const = default;
};

}  // namespace Nalvo::Engine
