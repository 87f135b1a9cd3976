#include "Engine/Platform/Software/Rasterizer.h"

#include <algorithm>
#include <array>
#include <bit>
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

/// The first of the numbers from `begin` up to `end` that is not `isBefore`, which holds for all of those before it
/// and for none of those after.
int PartitionPoint(int begin, int end, auto isBefore) {
    while (begin < end) {
        const int middle = begin + (end - begin) / 2;
        if (isBefore(middle)) {
            begin = middle + 1;
        } else {
            end = middle;
        }
    }
    return begin;
}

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

    /// Paints the pixels of a row in the area, but those that `hidden` holds. The texture's places are worked out for
    /// the whole row, so that the pixels do not depend on the area or on what is hidden.
    void PaintRow(int y, int start, int end, Run hidden) const {
        const Run row{std::max(start, m_area.Min.x), std::min(end, m_area.Max.x)};
        const std::array pieces = hidden.IsEmpty() ? std::array{row, Run{}}
                                                   : std::array{Run{row.Begin, std::min(row.End, hidden.Begin)},
                                                                Run{std::max(row.Begin, hidden.End), row.End}};
        if (pieces[0].IsEmpty() && pieces[1].IsEmpty()) return;
        if (!m_tints) {
            const Span span = SpanOf(y, start, end);
            for (const Run& piece : pieces) {
                if (!piece.IsEmpty()) span.Cut(piece.Begin - start, piece.Length()).Paint(m_texture, m_evenTint);
            }
            return;
        }
        for (const Run& piece : pieces) {
            for (int x = piece.Begin; x < piece.End; ++x) {
                const glm::u8vec4 tint(glm::clamp(m_tints->AtCenterOf(x, y) + 0.5, 0.0, 255.0));
                SpanOf(y, x, x + 1).Paint(m_texture, {tint.r, tint.g, tint.b, tint.a});
            }
        }
    }

    /// Whether each pixel that the brush paints opaque texels on comes out opaque, whatever lies behind it.
    bool CanHide() const { return !m_tints && m_evenTint.A == 255; }

    /// The pixels of a row, in the area or not, that come out opaque, given the opaque texels of the rows of the
    /// texture from `texels.Min.y` on. A pixel does when each texel that its sample may read is opaque: the one at its
    /// place, and the next one across, down, and across and down.
    Run HiddenByRow(int y, int start, int end, std::span<const Run> opaque, const Area& texels) const {
        const Run row{start, end};
        if (row.IsEmpty()) return {};
        const Span span = SpanOf(y, start, end);
        const auto rowAt = [&](int pixel) {
            return (span.Place.y + std::int64_t{pixel} * span.Step.y) / Span::OneTexel;
        };
        const std::int64_t firstRow = rowAt(0);
        const std::int64_t lastRow = rowAt(span.Length - 1);
        Run columns{texels.Min.x, texels.Max.x};
        for (std::int64_t texelRow = std::min(firstRow, lastRow); texelRow <= std::max(firstRow, lastRow) + 1;
             ++texelRow) {
            if (texelRow < texels.Min.y || texelRow >= texels.Max.y) return {};
            const Run& run = opaque[static_cast<std::size_t>(texelRow - texels.Min.y)];
            columns = {std::max(columns.Begin, run.Begin), std::min(columns.End, run.End)};
        }
        if (columns.Length() < 2) return {};

        // The columns are in order along the row, one way or the other, so the pixels that read only opaque ones are
        // those between two bounds.
        const auto columnAt = [&](int pixel) {
            return (span.Place.x + std::int64_t{pixel} * span.Step.x) / Span::OneTexel;
        };
        const auto isBefore = [&](int pixel) {
            const std::int64_t column = columnAt(pixel);
            return span.Step.x >= 0 ? column < columns.Begin : column + 1 >= columns.End;
        };
        const auto isWithin = [&](int pixel) {
            const std::int64_t column = columnAt(pixel);
            return column >= columns.Begin && column + 1 < columns.End;
        };
        const int first = PartitionPoint(row.Begin - start, row.End - start, isBefore);
        return {start + first, start + PartitionPoint(first, row.End - start, isWithin)};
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

    /// `hidden` is the pixels of each row of the area that the shapes above hide, or empty where they hide none.
    void FillTriangle(Corners corners, std::span<const Run> hidden) const {
        if (!std::isnormal(DoubleAreaOf(corners))) return;
        const Brush brush(corners, m_texture, m_picture, m_area);

        std::ranges::sort(corners, {}, [](const Vertex& corner) { return corner.Position.y; });
        const auto& [top, middle, bottom] = corners;
        for (int y = FirstRowFrom(top.Position.y), end = EndRowFrom(bottom.Position.y); y < end; ++y) {
            const double center = y + 0.5;
            const int longEdge = ColumnFrom(EdgeAt(top, bottom, center));
            const int shortEdge =
                ColumnFrom(center < middle.Position.y ? EdgeAt(top, middle, center) : EdgeAt(middle, bottom, center));
            brush.PaintRow(y, std::min(longEdge, shortEdge), std::max(longEdge, shortEdge), HiddenIn(hidden, y));
        }
    }

    /// Fills an upright rectangle, of which the second and the third corner are opposite ones.
    void FillRectangle(const Corners& corners, std::span<const Run> hidden) const {
        if (!std::isnormal(DoubleAreaOf(corners))) return;
        const Brush brush(corners, m_texture, m_picture, m_area);
        const auto [left, right, top, bottom] = RectangleOf(corners);
        for (int y = top; y < bottom; ++y) brush.PaintRow(y, left, right, HiddenIn(hidden, y));
    }

    /// Lists the rows of the area in which an upright rectangle, as above, paints pixels opaque whatever lies behind
    /// them, with those pixels. Each row is worked out once, whichever area of whichever painting asks first.
    void ListHiddenRows(const Corners& corners, Occlusion& occlusion, std::vector<Occlusion::Row>& hidden) const {
        hidden.clear();
        if (!std::isnormal(DoubleAreaOf(corners))) return;
        const Brush brush(corners, m_texture, m_picture, m_area);
        if (!brush.CanHide()) return;
        const auto [left, right, top, bottom] = RectangleOf(corners);
        const int firstRow = RowFrom(std::min(corners[1].Position.y, corners[2].Position.y));
        const int endRow = RowFrom(std::max(corners[1].Position.y, corners[2].Position.y));
        // Looking at a small one would cost more than it could save.
        constexpr int LeastHidingPixels = 32 * 32;
        if (std::int64_t{right - left} * (endRow - firstRow) < LeastHidingPixels || top >= bottom) return;

        const std::span<Run> known =
            occlusion.HiddenByShape({m_texture.Version(), corners, m_clip, m_picture.Size()}, endRow - firstRow);
        std::optional<std::pair<Area, std::span<const Run>>> opaque;
        for (int y = top; y < bottom; ++y) {
            Run& pixels = known[static_cast<std::size_t>(y - firstRow)];
            if (pixels == Occlusion::Unknown) {
                if (!opaque) opaque = OpaqueTexelsOf(corners, occlusion);
                // The texture's runs may not be known yet.
                if (opaque->second.empty()) return;
                pixels = brush.HiddenByRow(y, left, right, opaque->second, opaque->first);
            }
            const Run inArea{std::max(pixels.Begin, m_area.Min.x), std::min(pixels.End, m_area.Max.x)};
            if (!inArea.IsEmpty()) hidden.push_back({y, inArea});
        }
    }

private:
    /// Every texel that a rectangle's places may reach, and the next one each way, with their opaque runs.
    std::pair<Area, std::span<const Run>> OpaqueTexelsOf(const Corners& corners, Occlusion& occlusion) const {
        const glm::vec2 size(m_texture.Size());
        const glm::vec2 from = glm::min(corners[1].Uv, corners[2].Uv) * size - 0.5f;
        const glm::vec2 to = glm::max(corners[1].Uv, corners[2].Uv) * size - 0.5f;
        const auto texelAt = [&](glm::vec2 place) {
            return glm::ivec2(glm::clamp(glm::floor(place), glm::vec2(-1.0f), size + 1.0f));
        };
        const Area texels{glm::max(texelAt(from) - 1, 0), glm::min(texelAt(to) + 2, m_texture.Size())};
        if (texels.IsEmpty()) return {texels, {}};
        return {texels, occlusion.OpaqueRuns(m_texture, texels)};
    }

    struct Rows {
        int Left;
        int Right;
        int Top;
        int Bottom;
    };

    Rows RectangleOf(const Corners& corners) const {
        const glm::vec2 first = glm::min(corners[1].Position, corners[2].Position);
        const glm::vec2 last = glm::max(corners[1].Position, corners[2].Position);
        return {ColumnFrom(first.x), ColumnFrom(last.x), FirstRowFrom(first.y), EndRowFrom(last.y)};
    }

    Run HiddenIn(std::span<const Run> hidden, int y) const {
        return hidden.empty() ? Run{} : hidden[static_cast<std::size_t>(y - m_area.Min.y)];
    }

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

std::size_t Occlusion::Key::Hash::operator()(const Key& key) const {
    std::size_t hash = key.Version;
    for (const int bound : {key.Texels.Min.x, key.Texels.Min.y, key.Texels.Max.x, key.Texels.Max.y}) {
        hash = hash * 1'000'003 + static_cast<std::size_t>(bound);
    }
    return hash;
}

std::span<const Run> Occlusion::OpaqueRuns(const SoftwareTexture& texture, const Area& texels) {
    const auto [known, isNew] = m_rectangles.try_emplace({texture.Version(), texels});
    Rectangle& rectangle = known->second;
    rectangle.LastPainting = m_painting;
    if (isNew) rectangle.FirstPainting = m_painting;
    // A texture that is written for each painting, as a camera's is, would be looked at each time for nothing.
    if (!rectangle.Runs.empty() || rectangle.FirstPainting == m_painting) return rectangle.Runs;

    for (int y = texels.Min.y; y < texels.Max.y; ++y) {
        const Pixel* const row = texture.Row(y);
        Run& longest = rectangle.Runs.emplace_back();
        for (int x = texels.Min.x; x < texels.Max.x;) {
            const auto isOpaque = [&](int column) { return row[column] >> 24 == 0xff; };
            int end = x;
            while (end < texels.Max.x && isOpaque(end)) ++end;
            if (end - x > longest.Length()) longest = {x, end};
            x = end + 1;
        }
    }
    return rectangle.Runs;
}

static_assert(sizeof(Occlusion::ShapeKey) == sizeof(std::uint64_t) + 3 * sizeof(Vertex) + sizeof(Bounds) +
                                                 sizeof(glm::ivec2) + sizeof(std::uint32_t),
              "a shape's key has no padding");

bool Occlusion::ShapeKey::operator==(const ShapeKey& other) const {
    using Words = std::array<std::uint32_t, sizeof(ShapeKey) / sizeof(std::uint32_t)>;
    return std::bit_cast<Words>(*this) == std::bit_cast<Words>(other);
}

std::size_t Occlusion::ShapeKey::Hash::operator()(const ShapeKey& key) const {
    std::size_t hash = 0;
    for (const std::uint32_t word :
         std::bit_cast<std::array<std::uint32_t, sizeof(ShapeKey) / sizeof(std::uint32_t)>>(key))
        hash = hash * 1'000'003 + word;
    return hash;
}

std::span<Run> Occlusion::HiddenByShape(const ShapeKey& shape, int rows) {
    const auto [known, isNew] = m_shapes.try_emplace(shape);
    known->second.LastPainting = m_painting;
    if (isNew) known->second.Rows.assign(static_cast<std::size_t>(rows), Unknown);
    return known->second.Rows;
}

void Occlusion::EndPainting() {
    // A rectangle of a texture is kept for about a second of frames, so that a shape which is left out of the painted
    // areas for a while is not looked at again when it comes back. Shapes that move make new ones in each frame.
    constexpr std::int64_t PaintingsKeptOfRectangles = 60;
    constexpr std::int64_t PaintingsKeptOfShapes = 4;
    ++m_painting;
    const auto isOlderThan = [&](std::int64_t paintings) {
        return [=, this](const auto& entry) { return m_painting - entry.second.LastPainting > paintings; };
    };
    std::erase_if(m_rectangles, isOlderThan(PaintingsKeptOfRectangles));
    std::erase_if(m_shapes, isOlderThan(PaintingsKeptOfShapes));

    // The lists of a whole picture's rows, as in a first frame, take a few hundred KiB, which the small areas that
    // most frames paint do not need again.
    constexpr std::size_t MostRunsKept = 16 * 1024;
    if (Hidden.capacity() > MostRunsKept) Hidden = {};
}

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

std::int64_t Paint(const DrawList& list, std::span<const Shape> shapes, PixelRows picture, const Area& area,
                   Occlusion* occlusion) {
    if (area.IsEmpty()) return 0;
    Occlusion none;
    if (!occlusion) occlusion = &none;
    const std::span<const Vertex> vertices = list.Vertices();
    const auto rows = static_cast<std::size_t>(area.Max.y - area.Min.y);
    const auto cornersOf = [&](const Shape& shape) {
        const std::span indices = list.IndicesOf(*shape.Batch).subspan(shape.FirstIndex);
        return Corners{vertices[indices[0]], vertices[indices[1]], vertices[indices[2]]};
    };

    // From the top shape down, the pixels that the shapes above each one hide: a list of rows for each opaque
    // rectangle, of which the first hides nothing and each holds the one before it. Each list costs a row of the area,
    // so the lowest of many, such as those of a board's cells, are left to hide nothing.
    constexpr std::size_t MostHidingShapes = 32;
    std::vector<Run>& hidden = occlusion->Hidden;
    hidden.assign(rows, Run{});
    std::vector<std::size_t>& hiddenOf = occlusion->HiddenOf;
    hiddenOf.assign(shapes.size(), 0);
    std::optional<Filler> filler;
    const DrawList::Batch* batch = nullptr;
    for (std::size_t i = shapes.size(); i-- > 0;) {
        const Shape& shape = shapes[i];
        hiddenOf[i] = hidden.size() / rows - 1;
        if (!shape.IsRectangle || occlusion == &none || hidden.size() / rows > MostHidingShapes) continue;
        if (shape.Batch != batch) filler.emplace(*(batch = shape.Batch), picture, area);
        filler->ListHiddenRows(cornersOf(shape), *occlusion, occlusion->HiddenRows);
        if (occlusion->HiddenRows.empty()) continue;
        hidden.resize(hidden.size() + rows);
        const std::span<Run> below = std::span(hidden).last(rows);
        std::ranges::copy(std::span(hidden).last(2 * rows).first(rows), below.begin());
        for (const auto& [y, pixels] : occlusion->HiddenRows) {
            Run& row = below[static_cast<std::size_t>(y - area.Min.y)];
            // Two runs that neither overlap nor touch cannot be one; the longer is kept.
            const bool join = !row.IsEmpty() && row.Begin <= pixels.End && pixels.Begin <= row.End;
            row = join ? Run{std::min(row.Begin, pixels.Begin), std::max(row.End, pixels.End)}
                  : pixels.Length() > row.Length() ? pixels
                                                   : row;
        }
    }
    const auto hiddenBy = [&](std::size_t list) {
        return list == 0 ? std::span<const Run>() : std::span(hidden).subspan(list * rows, rows);
    };

    const Tint clear = list.Background();
    const Pixel color = Pixel{clear.A} << 24 | clear.R << 16 | clear.G << 8 | clear.B;
    const std::span<const Run> hiddenFromClear = hiddenBy(hidden.size() / rows - 1);
    std::int64_t hiddenPixels = 0;
    for (int y = area.Min.y; y < area.Max.y; ++y) {
        Pixel* const row = picture.Row(y);
        const Run hiddenRow =
            hiddenFromClear.empty() ? Run{} : hiddenFromClear[static_cast<std::size_t>(y - area.Min.y)];
        if (hiddenRow.IsEmpty()) {
            std::fill(row + area.Min.x, row + area.Max.x, color);
            continue;
        }
        std::fill(row + area.Min.x, row + std::max(area.Min.x, hiddenRow.Begin), color);
        std::fill(row + std::min(area.Max.x, hiddenRow.End), row + area.Max.x, color);
        hiddenPixels += hiddenRow.Length();
    }

    batch = nullptr;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const Shape& shape = shapes[i];
        if (shape.Batch != batch) filler.emplace(*(batch = shape.Batch), picture, area);
        const Corners corners = cornersOf(shape);
        shape.IsRectangle ? filler->FillRectangle(corners, hiddenBy(hiddenOf[i]))
                          : filler->FillTriangle(corners, hiddenBy(hiddenOf[i]));
    }
    return hiddenPixels;
}

void Rasterize(const DrawList& list, PixelRows picture, Occlusion* occlusion) {
    std::vector<Shape> shapes;
    ListShapes(list, shapes);
    Paint(list, shapes, picture, {{0, 0}, picture.Size()}, occlusion);
    if (occlusion) occlusion->EndPainting();
}

}  // namespace Nalvo::Engine
