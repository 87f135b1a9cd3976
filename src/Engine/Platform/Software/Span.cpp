#include "Engine/Platform/Software/Span.h"

#include <algorithm>
#include <array>
#include <optional>

#include "Engine/Platform/Software/PixelMath.h"
#include "Engine/Platform/Software/SoftwareTexture.h"

namespace Nalvo::Engine {

namespace {

using namespace PixelMath;

/// Texels in a line of the processor's cache, as fetched ahead.
constexpr int TexelsInALine = 64 / sizeof(Pixel);

Channels WeightsOf(Tint tint) {
    const auto weight = [](std::uint32_t channel) { return Pixels{} + (channel + channel / 128); };
    return {Weights(weight(tint.B), weight(tint.R)), Weights(weight(tint.G), weight(tint.A))};
}

/// For each of four places, the four texels round it, weighed by their nearness.
Pixels SampleFiltered(const Pixel* texels, std::uint32_t width, Pixels x, Pixels y) {
    const Pixels column = x / Span::OneTexel;
    const Pixels row = y / Span::OneTexel;
    const auto neighbours = [&](std::uint32_t offset, int lane) {
        return LoadTwoPairs(texels + row[lane] * width + column[lane] + offset,
                            texels + row[lane + 1] * width + column[lane + 1] + offset);
    };
    const Pixels top[] = {neighbours(0, 0), neighbours(0, 2)};
    const Pixels bottom[] = {neighbours(width, 0), neighbours(width, 2)};

    // Most of most pictures is clear, or one flat colour.
    const Pixels first = Pixels{} + top[0][0];
    if (IsClear((top[0] ^ first) | (top[1] ^ first) | (bottom[0] ^ first) | (bottom[1] ^ first))) return first;

    const auto fraction = [](Pixels place) { return place / Span::Negligible % Whole; };
    const auto mixAcross = [&](const Pixels(&pairs)[2]) {
        return Mix(Split(__builtin_shufflevector(pairs[0], pairs[1], 0, 2, 4, 6)),
                   Split(__builtin_shufflevector(pairs[0], pairs[1], 1, 3, 5, 7)), fraction(x));
    };
    return Join(Mix(mixAcross(top), mixAcross(bottom), fraction(y)));
}

/// Blends a span four pixels at a time. `sample(start, lanes)` gives the colours of the pixels `start + lanes`.
template <class Sample>
[[gnu::flatten]] void Blend(Span span, Tint tint, Sample sample) {
    const Channels weights = WeightsOf(tint);
    const bool isPlain = tint == Tint();
    const auto blend = [&](Pixels color, Pixel* target) {
        if (IsClear(color)) return;
        if (!isPlain) return Store(target, Over(Join(Multiply(Split(color), weights)), Load(target)));
        Store(target, IsOpaque(color) ? color : Over(color, Load(target)));
    };

    int done = 0;
    for (; done + Lanes <= span.Length; done += Lanes) blend(sample(done, Pixels{0, 1, 2, 3}), span.Target + done);

    // The pixels that are left over are blended in a copy, whose spare lanes repeat the last of them.
    if (done == span.Length) return;
    const auto last = static_cast<std::uint32_t>(span.Length - done - 1);
    const Pixels lanes{0, std::min(1u, last), last, last};
    const Pixels color = sample(done, lanes);
    if (IsClear(color)) return;

    Pixel* const target = span.Target + done;
    auto copy = std::bit_cast<std::array<Pixel, Lanes>>(Pixels{target[0], target[lanes[1]], target[last], 0});
    blend(color, copy.data());
    for (int lane = Lanes - 2; lane >= 0; --lane) target[lanes[lane]] = copy[lanes[lane]];
}

/// The colour that each pixel of a span gets from the texture where all the texels that it may read are the same, as
/// in a flat colour stretched over many pixels. Only a span over fewer texels than pixels is worth the look, which
/// mostly ends at the first texel or two.
std::optional<Pixel> EvenColorOf(const Span& span, const SoftwareTexture& texture) {
    constexpr int FewestPixels = 8;
    if (span.Length < FewestPixels) return std::nullopt;
    const int mostTexels = std::max(16, span.Length);
    const glm::ivec2 last = span.Place + (span.Length - 1) * span.Step;
    const glm::ivec2 from = glm::min(span.Place, last) / Span::OneTexel;
    // The next texel each way is read too, weighed or not.
    const glm::ivec2 to = glm::max(span.Place, last) / Span::OneTexel + 1;
    if ((to.x - from.x + 1) * (to.y - from.y + 1) > mostTexels) return std::nullopt;

    const Pixel color = texture.Row(from.y)[from.x];
    for (int y = from.y; y <= to.y; ++y) {
        const Pixel* const row = texture.Row(y);
        if (!std::all_of(row + from.x, row + to.x + 1, [&](Pixel texel) { return texel == color; }))
            return std::nullopt;
    }
    return color;
}

}  // namespace

void Span::Paint(const SoftwareTexture& texture, Tint tint) const {
    if (const std::optional<Pixel> color = EvenColorOf(*this, texture)) {
        return Blend(*this, tint, [colors = Pixels{} + *color](int, Pixels) { return colors; });
    }

    // Where each place falls on a texel's centre, the weighed sample of the texels round it is that texel alone.
    const bool isOnCentres = Place.x % OneTexel < Negligible && Place.y % OneTexel < Negligible &&
                             Step.x % OneTexel == 0 && Step.y % OneTexel == 0;
    if (isOnCentres && Step == glm::ivec2(OneTexel, 0)) {
        const Pixel* const texels = texture.Row(Place.y / OneTexel) + Place.x / OneTexel;
        // The next row of pixels most often reads the texel row below, which is fetched while this one is painted.
        const Pixel* const below =
            texture.Row(std::min(Place.y / OneTexel + 1, texture.Size().y - 1)) + Place.x / OneTexel;
        for (int i = 0; i < Length; i += TexelsInALine) __builtin_prefetch(below + i);
        return Blend(*this, tint, [texels](int start, Pixels) { return Load(texels + start); });
    }

    const glm::uvec2 place(Place);
    const glm::uvec2 step(Step);
    if (isOnCentres) {
        // As a picture shown at half its size, or turned a quarter.
        return Blend(*this, tint,
                     [=, texels = texture.Row(0), width = texture.Size().x](std::uint32_t start, Pixels lanes) {
                         const Pixels columns = (place.x + start * step.x + lanes * step.x) / OneTexel;
                         const Pixels rows = (place.y + start * step.y + lanes * step.y) / OneTexel;
                         return Pixels{texels[rows[0] * width + columns[0]], texels[rows[1] * width + columns[1]],
                                       texels[rows[2] * width + columns[2]], texels[rows[3] * width + columns[3]]};
                     });
    }
    if (Step.y == 0) {
        // The next row of pixels most often reads the texel rows below these two.
        const int from = std::min(Place.x, Place.x + (Length - 1) * Step.x) / OneTexel;
        const int to = std::max(Place.x, Place.x + (Length - 1) * Step.x) / OneTexel + 1;
        const Pixel* const below = texture.Row(std::min(Place.y / OneTexel + 2, texture.Size().y - 1));
        for (int i = from; i <= to; i += TexelsInALine) __builtin_prefetch(below + i);
    }
    Blend(*this, tint, [=, texels = texture.Row(0), width = texture.Size().x](std::uint32_t start, Pixels lanes) {
        return SampleFiltered(texels, width, place.x + start * step.x + lanes * step.x,
                              place.y + start * step.y + lanes * step.y);
    });
}

}  // namespace Nalvo::Engine
