#pragma once

#include <optional>
#include <string_view>

namespace Nalvo::Engine {

/// Red, green, blue and opacity, each from 0 to 1. White unless said otherwise.
struct Color {
    float R = 1.0f;
    float G = 1.0f;
    float B = 1.0f;
    float A = 1.0f;

    /// Reads "#rrggbb" or "#rrggbbaa".
    static std::optional<Color> Parse(std::string_view text);

    static Color Mix(const Color& from, const Color& to, float amount);

    constexpr Color operator*(const Color& tint) const { return {R * tint.R, G * tint.G, B * tint.B, A * tint.A}; }
    constexpr Color Faded(float opacity) const { return {R, G, B, A * opacity}; }

    bool operator==(const Color&) const = default;
};

namespace Colors {
inline constexpr Color White{};
inline constexpr Color Black{0.0f, 0.0f, 0.0f};
inline constexpr Color Red{1.0f, 0.0f, 0.0f};
inline constexpr Color Magenta{1.0f, 0.0f, 1.0f};
}  // namespace Colors

}  // namespace Nalvo::Engine
