#include "Engine/Platform/Software/Rasterizer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Engine/Platform/DrawList.h"
#include "Engine/Platform/Software/PixelMath.h"
#include "Engine/Platform/Software/SoftwareTexture.h"

namespace Nalvo::Engine {

namespace {

using namespace PixelMath;

/// Places in a texture are stepped in whole numbers, with this many bits for the fraction of a texel.
constexpr int FractionBits = 16;
constexpr int OneTexel = 1 << FractionBits;

/// An offset that moves no filter weight.
constexpr int Negligible = OneTexel / Whole;

using Corners = std::array<Vertex, 3>;

/// A value that changes evenly across a triangle.
template <class Value>
struct Slope {
    template <class ValueOf>
    Slope(const Corners& corners, double doubleArea, ValueOf valueOf)
        : Origin(corners[0].Position), AtOrigin(valueOf(corners[0])) {
        const glm::dvec2 second = glm::dvec2(corners[1].Position) - Origin;
        const glm::dvec2 third = glm::dvec2(corners[2].Position) - Origin;
        const Value toSecond = valueOf(corners[1]) - AtOrigin;
        const Value toThird = valueOf(corners[2]) - AtOrigin;
        PerColumn = (toSecond * third.y - toThird * second.y) / doubleArea;
        PerRow = (toThird * second.x - toSecond * third.x) / doubleArea;
    }

    Value AtCenterOf(int x, int y) const {
        return AtOrigin + PerColumn * (x + 0.5 - Origin.x) + PerRow * (y + 0.5 - Origin.y);
    }

    glm::dvec2 Origin;
    Value AtOrigin;
    Value PerColumn;
    Value PerRow;
};

/// A run of pixels in one row, and the line through the texture that it shows.
struct Span {
    Pixel* Target;
    int Length;
    glm::ivec2 Texel;
    glm::ivec2 TexelStep;
};

Channels WeightsOf(Tint tint) {
    const auto weight = [](std::uint32_t channel) { return Pixels{} + (channel + channel / 128); };
    return {Weights(weight(tint.B), weight(tint.R)), Weights(weight(tint.G), weight(tint.A))};
}

/// The four texels round a place, weighed by their nearness, for four places along a span.
Channels SampleFiltered(const SoftwareTexture& texture, Pixels x, Pixels y) {
    const Pixel* const texels = texture.Row(0);
    const std::uint32_t width = texture.Size().x;
    const Pixels column = x >> FractionBits;
    const Pixels row = y >> FractionBits;
    const auto pairsAt = [&](std::uint32_t rowOffset, int lane) {
        using Doubles = std::uint64_t __attribute__((vector_size(16)));
        std::uint64_t first = 0;
        std::uint64_t second = 0;
        std::memcpy(&first, texels + row[lane] * width + column[lane] + rowOffset, sizeof first);
        std::memcpy(&second, texels + row[lane + 1] * width + column[lane + 1] + rowOffset, sizeof second);
        return std::bit_cast<Pixels>(Doubles{first, second});
    };
    const Pixels top[] = {pairsAt(0, 0), pairsAt(0, 2)};
    const Pixels bottom[] = {pairsAt(width, 0), pairsAt(width, 2)};
    if (IsClear(top[0] | top[1] | bottom[0] | bottom[1])) return Split(Pixels{});

    const auto fraction = [](Pixels place) { return place / Negligible % Whole; };
    const auto mixAcross = [&](const Pixels(&pairs)[2]) {
        return Mix(Split(__builtin_shufflevector(pairs[0], pairs[1], 0, 2, 4, 6)),
                   Split(__builtin_shufflevector(pairs[0], pairs[1], 1, 3, 5, 7)), fraction(x));
    };
    return Mix(mixAcross(top), mixAcross(bottom), fraction(y));
}

/// Paints any span, four pixels at a time. The last group repeats its final place rather than read past it.
[[gnu::flatten]] void PaintFiltered(const SoftwareTexture& texture, Span span, Tint tint) {
    const Channels weights = WeightsOf(tint);
    const glm::uvec2 step(span.TexelStep);
    const auto paint = [&](int start, Pixels lanes, Pixel* target) {
        const glm::uvec2 texel = glm::uvec2(span.Texel) + step * static_cast<std::uint32_t>(start);
        const Channels color = SampleFiltered(texture, texel.x + lanes * step.x, texel.y + lanes * step.y);
        if (IsClear(std::bit_cast<Pixels>(color.BlueRed | color.GreenAlpha))) return;
        Store(target, Over(Multiply(color, weights), Load(target)));
    };

    int done = 0;
    for (; done + Lanes <= span.Length; done += Lanes) paint(done, Pixels{0, 1, 2, 3}, span.Target + done);

    const auto left = static_cast<std::uint32_t>(span.Length - done);
    if (left == 0) return;
    std::array<Pixel, Lanes> tail{};
    for (std::uint32_t lane = 0; lane < left; ++lane) tail[lane] = span.Target[done + lane];
    paint(done, Pixels{0, std::min(1u, left - 1), left - 1, left - 1}, tail.data());
    for (std::uint32_t lane = 0; lane < left; ++lane) span.Target[done + lane] = tail[lane];
}

/// Paints a span whose texels fall one on each pixel, as those of a picture at rest do.
[[gnu::flatten]] void PaintAligned(const SoftwareTexture& texture, Span span, Tint tint) {
    const Pixel* const texels = texture.Row(span.Texel.y / OneTexel) + span.Texel.x / OneTexel;
    const Channels weights = WeightsOf(tint);
    const bool isPlain = tint == Tint();

    int done = 0;
    for (; done + Lanes <= span.Length; done += Lanes) {
        const Pixels color = Load(texels + done);
        if (IsClear(color)) continue;
        Pixel* const target = span.Target + done;
        Store(target, isPlain && IsOpaque(color) ? color : Over(Multiply(Split(color), weights), Load(target)));
    }
    if (done == span.Length) return;
    PaintFiltered(texture, {span.Target + done, span.Length - done, span.Texel + span.TexelStep * done, span.TexelStep},
                  tint);
}

void Paint(const SoftwareTexture& texture, const Span& span, Tint tint) {
    const bool isAligned = span.TexelStep == glm::ivec2(OneTexel, 0) && span.Texel.x % OneTexel < Negligible &&
                           span.Texel.y % OneTexel < Negligible;
    if (isAligned) {
        PaintAligned(texture, span, tint);
    } else {
        PaintFiltered(texture, span, tint);
    }
}

/// Fills the pixels whose centres lie inside a triangle, so that two with a common edge neither overlap nor gape.
class Triangle {
public:
    /// `corners` run from top to bottom.
    Triangle(const Corners& corners, double doubleArea, const SoftwareTexture& texture)
        : m_corners(corners),
          m_texture(texture),
          m_lastTexel((texture.Size() - 1) * OneTexel + Negligible / 2),
          m_isEvenlyTinted(corners[0].Color == corners[1].Color && corners[0].Color == corners[2].Color),
          m_texel(corners, doubleArea,
                  [size = glm::dvec2(texture.Size())](const Vertex& corner) {
                      return (glm::dvec2(corner.Uv) * size - 0.5) * double{OneTexel} + Negligible / 2.0;
                  }),
          m_tint(corners, doubleArea, [](const Vertex& corner) {
              return glm::dvec4(corner.Color.R, corner.Color.G, corner.Color.B, corner.Color.A);
          }) {}

    void Fill(Bitmap& picture, const Bounds& clip) const {
        const auto& [top, middle, bottom] = m_corners;
        const int endRow = FirstPixelFrom(bottom.Position.y, clip.Min.y, clip.Max.y);
        for (int y = FirstPixelFrom(top.Position.y, clip.Min.y, clip.Max.y); y < endRow; ++y) {
            const double center = y + 0.5;
            const double longEdge = EdgeAt(top, bottom, center);
            const double shortEdge =
                center < middle.Position.y ? EdgeAt(top, middle, center) : EdgeAt(middle, bottom, center);
            const int start = FirstPixelFrom(std::min(longEdge, shortEdge), clip.Min.x, clip.Max.x);
            const int end = FirstPixelFrom(std::max(longEdge, shortEdge), clip.Min.x, clip.Max.x);
            if (start < end) FillRow(picture, y, start, end);
        }
    }

private:
    static int FirstPixelFrom(double edge, double lowest, double highest) {
        return static_cast<int>(std::ceil(std::clamp(edge, lowest, highest) - 0.5));
    }

    static double EdgeAt(const Vertex& upper, const Vertex& lower, double y) {
        const glm::dvec2 from(upper.Position);
        const glm::dvec2 to(lower.Position);
        return from.x + (to.x - from.x) * (y - from.y) / (to.y - from.y);
    }

    void FillRow(Bitmap& picture, int y, int start, int end) const {
        if (m_isEvenlyTinted) return Paint(m_texture, SpanOf(picture, y, start, end), m_corners[0].Color);
        for (int x = start; x < end; ++x) {
            const glm::u8vec4 tint(glm::clamp(m_tint.AtCenterOf(x, y) + 0.5, 0.0, 255.0));
            Paint(m_texture, SpanOf(picture, y, x, x + 1), {tint.r, tint.g, tint.b, tint.a});
        }
    }

    /// Both ends are held inside the texture, and with them every place in between.
    Span SpanOf(Bitmap& picture, int y, int start, int end) const {
        const auto texelAt = [&](int x) {
            return glm::ivec2(glm::clamp(m_texel.AtCenterOf(x, y), glm::dvec2(0.0), m_lastTexel));
        };
        const int steps = end - 1 - start;
        const glm::ivec2 first = texelAt(start);
        const glm::ivec2 travel = texelAt(end - 1) - first;
        const bool isOneToOne = std::abs(travel.x / double{OneTexel} - steps) < 0.25 / Whole && travel.y == 0;
        const glm::ivec2 step = isOneToOne ? glm::ivec2(OneTexel, 0) : travel / std::max(steps, 1);
        return {picture.Row(y) + start, end - start, first, step};
    }

    const Corners& m_corners;
    const SoftwareTexture& m_texture;
    glm::dvec2 m_lastTexel;
    bool m_isEvenlyTinted;
    Slope<glm::dvec2> m_texel;
    Slope<glm::dvec4> m_tint;
};

void FillTriangle(Corners corners, const SoftwareTexture& texture, Bitmap& picture, const Bounds& clip) {
    std::ranges::sort(corners, {}, [](const Vertex& corner) { return corner.Position.y; });
    const glm::dvec2 second = glm::dvec2(corners[1].Position) - glm::dvec2(corners[0].Position);
    const glm::dvec2 third = glm::dvec2(corners[2].Position) - glm::dvec2(corners[0].Position);
    const double doubleArea = second.x * third.y - second.y * third.x;
    if (std::isnormal(doubleArea)) Triangle(corners, doubleArea, texture).Fill(picture, clip);
}

}  // namespace

void Rasterize(const DrawList& list, Bitmap& picture) {
    const Tint background = list.Background();
    std::ranges::fill(picture.Pixels(),
                      Pixel{background.A} << 24 | background.R << 16 | background.G << 8 | background.B);

    const glm::vec2 size(picture.Size());
    const std::span<const Vertex> vertices = list.Vertices();
    for (const DrawList::Batch& batch : list.Batches()) {
        const glm::vec2 clipStart = glm::clamp(batch.Clip.Min, glm::vec2(0.0f), size);
        const Bounds clip{clipStart, glm::clamp(batch.Clip.Max, clipStart, size)};
        const auto& texture = static_cast<const SoftwareTexture&>(*batch.Texture);
        for (auto indices = list.IndicesOf(batch); indices.size() >= 3; indices = indices.subspan(3)) {
            FillTriangle({vertices[indices[0]], vertices[indices[1]], vertices[indices[2]]}, texture, picture, clip);
        }
    }
}

}  // namespace Nalvo::Engine
