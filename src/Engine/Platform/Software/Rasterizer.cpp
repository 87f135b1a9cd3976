#include "Engine/Platform/Software/Rasterizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "Engine/Platform/Software/SoftwareTexture.h"
#include "Engine/Platform/Software/Span.h"

namespace Nalvo::Engine {

namespace {

using Corners = std::array<Vertex, 3>;

double DoubleAreaOf(const Corners& corners) {
    const glm::dvec2 second = glm::dvec2(corners[1].Position) - glm::dvec2(corners[0].Position);
    const glm::dvec2 third = glm::dvec2(corners[2].Position) - glm::dvec2(corners[0].Position);
    return second.x * third.y - second.y * third.x;
}

/// A value that changes evenly across the plane of a triangle.
template <class Value>
class Slope {
public:
    Slope(const Corners& corners, auto valueOf) : m_origin(corners[0].Position), m_atOrigin(valueOf(corners[0])) {
        const glm::dvec2 second = glm::dvec2(corners[1].Position) - m_origin;
        const glm::dvec2 third = glm::dvec2(corners[2].Position) - m_origin;
        const Value toSecond = valueOf(corners[1]) - m_atOrigin;
        const Value toThird = valueOf(corners[2]) - m_atOrigin;
        m_perColumn = (toSecond * third.y - toThird * second.y) / DoubleAreaOf(corners);
        m_perRow = (toThird * second.x - toSecond * third.x) / DoubleAreaOf(corners);
    }

    Value AtCenterOf(int x, int y) const {
        return m_atOrigin + m_perColumn * (x + 0.5 - m_origin.x) + m_perRow * (y + 0.5 - m_origin.y);
    }

private:
    glm::dvec2 m_origin;
    Value m_atOrigin;
    Value m_perColumn;
    Value m_perRow;
};

/// Paints rows of a picture with the texture and the tints that a triangle spreads over its plane.
class Brush {
public:
    Brush(const Corners& corners, const SoftwareTexture& texture, PixelRows picture, const Area& area)
        : m_picture(picture),
          m_area(area),
          m_texture(texture),
          m_lastPlace((texture.Size() - 1) * Span::OneTexel + Span::Negligible / 2),
          m_place(corners,
                  [size = glm::dvec2(texture.Size())](const Vertex& corner) {
                      return (glm::dvec2(corner.Uv) * size - 0.5) * double{Span::OneTexel} + Span::Negligible / 2.0;
                  }),
          m_evenTint(corners[0].Color) {
        if (corners[1].Color == m_evenTint && corners[2].Color == m_evenTint) return;
        m_tints.emplace(corners, [](const Vertex& corner) {
            return glm::dvec4(corner.Color.R, corner.Color.G, corner.Color.B, corner.Color.A);
        });
    }

    /// The texture's places are worked out for the whole row, so that the pixels in the area do not depend on it.
    void PaintRow(int y, int start, int end) const {
        const int first = std::max(start, m_area.Min.x);
        const int last = std::min(end, m_area.Max.x);
        if (first >= last) return;
        if (!m_tints) return SpanOf(y, start, end).Cut(first - start, last - first).Paint(m_texture, m_evenTint);
        for (int x = first; x < last; ++x) {
            const glm::u8vec4 tint(glm::clamp(m_tints->AtCenterOf(x, y) + 0.5, 0.0, 255.0));
            SpanOf(y, x, x + 1).Paint(m_texture, {tint.r, tint.g, tint.b, tint.a});
        }
    }

private:
    /// Both ends are held inside the texture, and with them every place in between.
    Span SpanOf(int y, int start, int end) const {
        const auto placeAt = [&](int x) {
            return glm::ivec2(glm::clamp(m_place.AtCenterOf(x, y), glm::dvec2(0.0), m_lastPlace));
        };
        const int steps = end - 1 - start;
        const glm::ivec2 first = placeAt(start);
        const glm::ivec2 travel = placeAt(end - 1) - first;

        constexpr int RoundingError = 2;
        const bool isOneToOne =
            std::abs(travel.x - steps * Span::OneTexel) <= RoundingError && std::abs(travel.y) <= RoundingError;
        const glm::ivec2 step = isOneToOne ? glm::ivec2(Span::OneTexel, 0) : travel / steps;
        return {m_picture.Row(y) + start, end - start, first, step};
    }

    PixelRows m_picture;
    Area m_area;
    const SoftwareTexture& m_texture;
    glm::dvec2 m_lastPlace;
    Slope<glm::dvec2> m_place;
    Tint m_evenTint;
    std::optional<Slope<glm::dvec4>> m_tints;  ///< only where the corners differ
};

/// Fills the shapes of one batch. A pixel belongs to the shape that holds its centre, so two shapes with a common edge
/// neither overlap nor gape.
class Filler {
public:
    Filler(const DrawList::Batch& batch, PixelRows picture, const Area& area)
        : m_picture(picture), m_area(area), m_texture(static_cast<const SoftwareTexture&>(*batch.Texture)) {
        m_clip.Min = glm::clamp(batch.Clip.Min, glm::vec2(0.0f), glm::vec2(picture.Size()));
        m_clip.Max = glm::clamp(batch.Clip.Max, m_clip.Min, glm::vec2(picture.Size()));
    }

    void FillTriangle(Corners corners) const {
        if (!std::isnormal(DoubleAreaOf(corners))) return;
        const Brush brush(corners, m_texture, m_picture, m_area);

        std::ranges::sort(corners, {}, [](const Vertex& corner) { return corner.Position.y; });
        const auto& [top, middle, bottom] = corners;
        for (int y = FirstRowFrom(top.Position.y), end = EndRowFrom(bottom.Position.y); y < end; ++y) {
            const double center = y + 0.5;
            const int longEdge = ColumnFrom(EdgeAt(top, bottom, center));
            const int shortEdge =
                ColumnFrom(center < middle.Position.y ? EdgeAt(top, middle, center) : EdgeAt(middle, bottom, center));
            brush.PaintRow(y, std::min(longEdge, shortEdge), std::max(longEdge, shortEdge));
        }
    }

    /// Fills an upright rectangle, of which the second and the third corner are opposite ones.
    void FillRectangle(const Corners& corners) const {
        if (!std::isnormal(DoubleAreaOf(corners))) return;
        const Brush brush(corners, m_texture, m_picture, m_area);

        const glm::vec2 first = glm::min(corners[1].Position, corners[2].Position);
        const glm::vec2 last = glm::max(corners[1].Position, corners[2].Position);
        const int left = ColumnFrom(first.x);
        const int right = ColumnFrom(last.x);
        for (int y = FirstRowFrom(first.y), end = EndRowFrom(last.y); y < end; ++y) brush.PaintRow(y, left, right);
    }

private:
    static double EdgeAt(const Vertex& upper, const Vertex& lower, double y) {
        const glm::dvec2 from(upper.Position);
        const glm::dvec2 to(lower.Position);
        return from.x + (to.x - from.x) * (y - from.y) / (to.y - from.y);
    }

    static int FirstPixelFrom(double edge, double lowest, double highest) {
        return static_cast<int>(std::ceil(std::clamp(edge, lowest, highest) - 0.5));
    }

    int ColumnFrom(double x) const { return FirstPixelFrom(x, m_clip.Min.x, m_clip.Max.x); }
    int RowFrom(double y) const { return FirstPixelFrom(y, m_clip.Min.y, m_clip.Max.y); }
    int FirstRowFrom(double y) const { return std::max(RowFrom(y), m_area.Min.y); }
    int EndRowFrom(double y) const { return std::min(RowFrom(y), m_area.Max.y); }

    PixelRows m_picture;
    Area m_area;
    const SoftwareTexture& m_texture;
    Bounds m_clip;
};

/// Whether the next two triangles are an upright, evenly tinted quad. Most are, and whole rows are quicker than halves.
bool StartsWithRectangle(std::span<const std::uint32_t> indices, std::span<const Vertex> vertices) {
    if (indices.size() < 6 || indices[3] != indices[2] || indices[4] != indices[1]) return false;
    const Vertex& first = vertices[indices[0]];
    const Vertex& across = vertices[indices[1]];
    const Vertex& along = vertices[indices[2]];
    const Vertex& last = vertices[indices[5]];
    const auto isUpright = [&](glm::vec2 Vertex::*point) {
        return across.*point == glm::vec2((last.*point).x, (first.*point).y) &&
               along.*point == glm::vec2((first.*point).x, (last.*point).y);
    };
    return isUpright(&Vertex::Position) && isUpright(&Vertex::Uv) && across.Color == first.Color &&
           along.Color == first.Color && last.Color == first.Color;
}

}  // namespace

void ListShapes(const DrawList& list, std::vector<Shape>& shapes) {
    shapes.clear();
    const std::span<const Vertex> vertices = list.Vertices();
    for (const DrawList::Batch& batch : list.Batches()) {
        const std::span all = list.IndicesOf(batch);
        for (std::span indices = all; indices.size() >= 3;) {
            const bool isRectangle = StartsWithRectangle(indices, vertices);
            shapes.push_back({&batch, static_cast<std::size_t>(indices.data() - all.data()), isRectangle});
            indices = indices.subspan(isRectangle ? 6 : 3);
        }
    }
}

void Clear(const DrawList& list, PixelRows picture, const Area& area) {
    const Tint clear = list.Background();
    const Pixel color = Pixel{clear.A} << 24 | clear.R << 16 | clear.G << 8 | clear.B;
    for (int y = area.Min.y; y < area.Max.y; ++y)
        std::fill(picture.Row(y) + area.Min.x, picture.Row(y) + area.Max.x, color);
}

void Paint(const DrawList& list, std::span<const Shape> shapes, PixelRows picture, const Area& area) {
    const std::span<const Vertex> vertices = list.Vertices();
    std::optional<Filler> filler;
    const DrawList::Batch* batch = nullptr;
    for (const Shape& shape : shapes) {
        if (shape.Batch != batch) filler.emplace(*(batch = shape.Batch), picture, area);
        const std::span indices = list.IndicesOf(*batch).subspan(shape.FirstIndex);
        const Corners corners{vertices[indices[0]], vertices[indices[1]], vertices[indices[2]]};
        shape.IsRectangle ? filler->FillRectangle(corners) : filler->FillTriangle(corners);
    }
}

void Rasterize(const DrawList& list, PixelRows picture) {
    std::vector<Shape> shapes;
    ListShapes(list, shapes);
    const Area whole{{0, 0}, picture.Size()};
    Clear(list, picture, whole);
    Paint(list, shapes, picture, whole);
}

}  // namespace Nalvo::Engine
