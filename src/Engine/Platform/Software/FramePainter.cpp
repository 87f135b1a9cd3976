#include "Engine/Platform/Software/FramePainter.h"

#include <algorithm>
#include <bit>

#include "Engine/Platform/Software/SoftwareTexture.h"

namespace Nalvo::Engine {

namespace {

// Compared bit for bit, since two floats that compare equal, such as 0 and -0, may still be rounded apart.
template <class Value>
bool HaveTheSameBits(const Value& left, const Value& right) {
    static_assert(sizeof(Value) % sizeof(std::uint32_t) == 0);
    using Bits = std::array<std::uint32_t, sizeof(Value) / sizeof(std::uint32_t)>;
    return std::bit_cast<Bits>(left) == std::bit_cast<Bits>(right);
}

}  // namespace

bool FramePainter::ShapeKey::operator==(const ShapeKey& other) const {
    return Texture == other.Texture && Version == other.Version && IsRectangle == other.IsRectangle &&
           HaveTheSameBits(Clip, other.Clip) && HaveTheSameBits(Corners, other.Corners);
}

const Bitmap& FramePainter::Paint(const DrawList& list) {
    ListShapes(list, m_shapes);
    ListKeys(list);
    const bool startsAlike = m_picture.Size() == list.Size() && m_background == list.Background();
    const std::size_t common = startsAlike ? ShapesInCommon() : 0;
    if (m_picture.Size() != list.Size()) m_picture = Bitmap(list.Size());
    m_background = list.Background();

    if (startsAlike && common == m_keys.size() && common == m_lastKeys.size()) {
        m_paintedShapes = 0;  // the picture is already this list's
    } else if (m_copiedShapes > 0 && m_copiedShapes <= common) {
        std::ranges::copy(m_copy.Pixels(), m_picture.Pixels().begin());
        PaintShapes(list, m_copiedShapes, common);
    } else {
        Clear(list, m_picture);
        m_copiedShapes = 0;
        PaintShapes(list, 0, common);
    }
    std::swap(m_keys, m_lastKeys);
    return m_picture;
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
    }
}

std::size_t FramePainter::ShapesInCommon() const {
    return std::ranges::mismatch(m_keys, m_lastKeys).in1 - m_keys.begin();
}

/// Paints the shapes from `from` on, over a picture that holds those before it, and copies the picture after the
/// shapes up to `to` when that is further than the copy reaches.
void FramePainter::PaintShapes(const DrawList& list, std::size_t from, std::size_t to) {
    const std::span shapes(m_shapes);
    if (to > from) {
        Engine::Paint(list, shapes.subspan(from, to - from), m_picture);
        if (m_copy.Size() != m_picture.Size()) m_copy = Bitmap(m_picture.Size());
        std::ranges::copy(m_picture.Pixels(), m_copy.Pixels().begin());
        m_copiedShapes = to;
    }
    Engine::Paint(list, shapes.subspan(std::max(from, to)), m_picture);
    m_paintedShapes = shapes.size() - from;
}

}  // namespace Nalvo::Engine
