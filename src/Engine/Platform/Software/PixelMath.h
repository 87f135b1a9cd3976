#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "Engine/Platform/Bitmap.h"

/// Arithmetic on four pixels at once, in the compiler's portable vectors (SSE2 on a desktop, NEON on a phone).
namespace Nalvo::Engine::PixelMath {

inline constexpr int Lanes = 4;

using Pixels = std::uint32_t __attribute__((vector_size(16)));
using Halves = std::uint64_t __attribute__((vector_size(16)));

/// Two channels of each pixel, with room to multiply them; or a weight for each, from 0 to `Whole`.
using Pairs = std::uint16_t __attribute__((vector_size(16)));

inline constexpr std::uint32_t Whole = 256;

struct Channels {
    Pairs BlueRed;
    Pairs GreenAlpha;
};

inline Pixels Load(const Pixel* from) {
    Pixels pixels;
    std::memcpy(&pixels, from, sizeof pixels);
    return pixels;
}

inline Pixels LoadTwoPairs(const Pixel* first, const Pixel* second) {
    const auto loadPair = [](const Pixel* from) {
        std::uint64_t pair = 0;
        std::memcpy(&pair, from, sizeof pair);
        return pair;
    };
    return std::bit_cast<Pixels>(Halves{loadPair(first), loadPair(second)});
}

inline void Store(Pixel* to, Pixels pixels) {
    std::memcpy(to, &pixels, sizeof pixels);
}

inline bool IsClear(Pixels pixels) {
    const auto halves = std::bit_cast<Halves>(pixels);
    return (halves[0] | halves[1]) == 0;
}

inline bool IsOpaque(Pixels pixels) {
    return IsClear(~pixels >> 24);
}

/// Two weights for each pixel: one for its first channel of a pair, one for its second.
inline Pairs Weights(Pixels first, Pixels second) {
    return std::bit_cast<Pairs>(first | second << 16);
}

inline Channels Split(Pixels pixels) {
    const auto pairs = std::bit_cast<Pairs>(pixels);
    return {pairs & 0xff, pairs >> 8};
}

inline Pixels Join(Channels channels) {
    return std::bit_cast<Pixels>(channels.BlueRed | channels.GreenAlpha << 8);
}

/// A sum that stops at white, which added light can pass.
inline Pixels Add(Pixels left, Pixels right) {
    using Bytes = std::uint8_t __attribute__((vector_size(16)));
    const auto room = std::bit_cast<Bytes>(~left);
    const auto added = std::bit_cast<Bytes>(right);
    return left + std::bit_cast<Pixels>(added < room ? added : room);
}

inline Channels Multiply(Channels color, Channels weights) {
    return {(color.BlueRed * weights.BlueRed + Whole / 2) >> 8,
            (color.GreenAlpha * weights.GreenAlpha + Whole / 2) >> 8};
}

inline Channels Mix(Channels from, Channels to, Pixels amount) {
    const Pairs share = Weights(amount, amount);
    const Pairs rest = Whole - share;
    return {(from.BlueRed * rest + to.BlueRed * share + Whole / 2) >> 8,
            (from.GreenAlpha * rest + to.GreenAlpha * share + Whole / 2) >> 8};
}

inline Pixels Over(Pixels front, Pixels back) {
    const Pixels clearness = Whole - (front >> 24);
    const Pairs weights = Weights(clearness, clearness);
    const Channels behind = Split(back);
    return Add(front, Join({behind.BlueRed * weights >> 8, behind.GreenAlpha * weights >> 8}));
}

}  // namespace Nalvo::Engine::PixelMath
