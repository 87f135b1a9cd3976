/*
 * Reads colours from hexadecimal text and blends them channel by channel.
 */
#include "Engine/Core/Color.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace Nalvo::Engine {

std::optional<Color> Color::Parse(std::string_view text) {
    const bool hasOpacity = text.size() == std::string_view("#rrggbbaa").size();
    if (!text.starts_with('#') || (!hasOpacity && text.size() != std::string_view("#rrggbb").size())) {
        return std::nullopt;
    }

    std::uint32_t bits = 0;
    const char* const end = text.data() + text.size();
    // Stopping before the end means a character that is not a hexadecimal digit.
    if (std::from_chars(text.data() + 1, end, bits, 16).ptr != end) return std::nullopt;
    // Both forms become red, green, blue, opacity from the top byte down: "#ff8000" gives
    // 0xff8000ff, which is opaque.
    if (!hasOpacity) bits = bits << 8 | 0xff;

    const auto channel = [bits](int shift) { return static_cast<float>(bits >> shift & 0xff) / 255.0f; };
    return Color{channel(24), channel(16), channel(8), channel(0)};
}

Color Color::Mix(const Color& from, const Color& to, float amount) {
    return {std::lerp(from.R, to.R, amount), std::lerp(from.G, to.G, amount), std::lerp(from.B, to.B, amount),
            std::lerp(from.A, to.A, amount)};
}

}  // namespace Nalvo::Engine
