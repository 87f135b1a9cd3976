#include "Engine/Platform/Software/FramePainter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <tuple>

#include "Engine/Platform/Software/SoftwareTexture.h"

namespace Nalvo::Engine {

namespace {

/// Each area costs a look at every shape, so past this many, neighbours are painted as one.
constexpr std::size_t MostAreas = 16;

// Compared bit for bit, since two floats that compare equal, such as 0 and -0, may still be rounded apart.
template <class Value>
bool HaveTheSameBits(const Value& left, const Value& right) {
    static_assert(sizeof(Value) % sizeof(std::uint32_t) == 0);
    using Bits = std::array<std::uint32_t, sizeof(Value) / sizeof(std::uint32_t)>;
    return std::bit_cast<Bits>(left) == std::bit_cast<Bits>(right);
}

std::int64_t PixelsIn(const Area& area) {
    return area.IsEmpty() ? 0 : std::int64_t{area.Max.x - area.Min.x} * (area.Max.y - area.Min.y);
}

bool Overlap(const Area& first, const Area& second) {
    return glm::all(glm::lessThan(first.Min, second.Max)) && glm::all(glm::lessThan(second.Min, first.Max));
}

Area Union(const Area& first, const Area& second) {
    return {glm::min(first.Min, second.Min), glm::max(first.Max, second.Max)};
}

Area Intersection(const Area& first, const Area& second) {
    return {glm::max(first.Min, second.Min), glm::min(first.Max, second.Max)};
}

bool Holds(const Area& outer, const Area& inner) {
    return glm::all(glm::lessThanEqual(outer.Min, inner.Min)) && glm::all(glm::lessThanEqual(inner.Max, outer.Max));
}

/// Adds an area to a list of areas, of which none holds another. Areas may overlap: painting one again is only work.
void Include(std::vector<Area>& areas, const Area& area) {
    if (area.IsEmpty() || std::ranges::any_of(areas, [&](const Area& known) { return Holds(known, area); })) return;
    std::erase_if(areas, [&](const Area& known) { return Holds(area, known); });
    areas.push_back(area);
}

/// Merges the two areas that a rectangle round both of them would add the fewest pixels to, until few are left.
void MergeDownTo(std::vector<Area>& areas, std::size_t count) {
    while (areas.size() > count) {
        std::pair<std::size_t, std::size_t> best{0, 1};
        std::int64_t leastAdded = std::numeric_limits<std::int64_t>::max();
        for (std::size_t first = 0; first < areas.size(); ++first) {
            for (std::size_t second = first + 1; second < areas.size(); ++second) {
                const std::int64_t added =
                    PixelsIn(Union(areas[first], areas[second])) - PixelsIn(areas[first]) - PixelsIn(areas[second]);
                if (added < leastAdded) std::tie(leastAdded, best) = std::pair{added, std::pair{first, second}};
            }
        }
        const Area merged = Union(areas[best.first], areas[best.second]);
        areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(best.second));
        areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(best.first));
        Include(areas, merged);
    }
}

/// The pixels whose centres the corners can enclose, and one more each way, inside the clip and the picture.
Area ReachOf(std::span<const Vertex> corners, const Bounds& clip, glm::ivec2 size) {
    const Area whole{{0, 0}, size};
    glm::vec2 low = corners[0].Position;
    glm::vec2 high = low;
    for (const Vertex& corner : corners) {
        low = glm::min(low, corner.Position);
        high = glm::max(high, corner.Position);
    }
    low = glm::max(low, clip.Min);
    high = glm::min(high, clip.Max);
    const auto isFinite = [](glm::vec2 point) { return std::isfinite(point.x) && std::isfinite(point.y); };
    if (!isFinite(low) || !isFinite(high)) return whole;
    const glm::vec2 inside = glm::vec2(size) + 1.0f;
    const auto below = glm::ivec2(glm::clamp(glm::floor(low) - 1.0f, glm::vec2(0.0f), inside));
    const auto above = glm::ivec2(glm::clamp(glm::ceil(high) + 1.0f, glm::vec2(0.0f), inside));
    return Intersection({below, above}, whole);
}

}  // namespace

bool FramePainter::ShapeKey::operator==(const ShapeKey& other) const {
    return Texture == other.Texture && Version == other.Version && IsRectangle == other.IsRectangle &&
           HaveTheSameBits(Clip, other.Clip) && HaveTheSameBits(Corners, other.Corners);
}

const Bitmap& FramePainter::Paint(const DrawList& list) {
    if (m_picture.Size() != list.Size()) m_picture = Bitmap(list.Size());
    Paint(list, m_picture, true);
    return m_picture;
}

void FramePainter::Paint(const DrawList& list, PixelRows picture, bool holdLastFrame) {
    if (picture.Size() != list.Size()) throw std::invalid_argument("A frame is painted into rows of its own size");
    const Area whole{{0, 0}, list.Size()};
    const bool startsAlike = holdLastFrame && m_lastPicture == picture && m_background == list.Background();
    m_lastPicture = picture;
    m_background = list.Background();
    ListShapes(list, m_shapes);
    ListKeys(list);

    std::vector<Area> areas = startsAlike ? ChangedAreas() : std::vector{whole};
    MergeDownTo(areas, MostAreas);
    m_paintedPixels = 0;
    for (const Area& area : areas) m_paintedPixels += PixelsIn(area);
    // Areas that add up to nearly the whole picture, with their overlaps, cost more than the whole picture.
    if (m_paintedPixels > PixelsIn(whole) / 4 * 3) {
        areas = {whole};
        m_paintedPixels = PixelsIn(whole);
    }
    for (const Area& area : areas) PaintArea(list, picture, area);
    m_occlusion.EndPainting();

    std::swap(m_keys, m_lastKeys);
}

void FramePainter::ListKeys(const DrawList& list) {
    const std::span<const Vertex> vertices = list.Vertices();
    m_keys.clear();
    for (const Shape& shape : m_shapes) {
        const auto& texture = static_cast<const SoftwareTexture&>(*shape.Batch->Texture);
        ShapeKey& key = m_keys.emplace_back();
        key.Texture = &texture;
        key.Version = texture.Version();
        key.Clip = shape.Batch->Clip;
        key.IsRectangle = shape.IsRectangle;
        // A quad's fourth and fifth index repeat its third and second.
        const std::span indices = list.IndicesOf(*shape.Batch).subspan(shape.FirstIndex);
        key.Corners = {vertices[indices[0]], vertices[indices[1]], vertices[indices[2]],
                       shape.IsRectangle ? vertices[indices[5]] : Vertex{}};
        key.Reach = ReachOf(std::span(key.Corners).first(shape.IsRectangle ? 4 : 3), key.Clip, list.Size());
    }
}

/// Where a shape differs from the one in its place in the last list, both may have painted.
std::vector<Area> FramePainter::ChangedAreas() const {
    std::vector<Area> areas;
    for (std::size_t i = 0; i < std::max(m_keys.size(), m_lastKeys.size()); ++i) {
        const bool isNew = i < m_keys.size();
        const bool isOld = i < m_lastKeys.size();
        if (isNew && isOld && m_keys[i] == m_lastKeys[i]) continue;
        if (isNew) Include(areas, m_keys[i].Reach);
        if (isOld) Include(areas, m_lastKeys[i].Reach);
    }
    return areas;
}

void FramePainter::PaintArea(const DrawList& list, PixelRows picture, const Area& area) {
    m_reaching.clear();
    for (std::size_t i = 0; i < m_shapes.size(); ++i) {
        if (Overlap(m_keys[i].Reach, area)) m_reaching.push_back(m_shapes[i]);
    }
    Engine::Paint(list, m_reaching, picture, area, &m_occlusion);
}

}  // namespace Nalvo::Engine
