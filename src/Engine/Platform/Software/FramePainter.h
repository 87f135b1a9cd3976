#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "Engine/Platform/Bitmap.h"
#include "Engine/Platform/Software/Rasterizer.h"

namespace Nalvo::Engine {

/// Paints the draw lists of one frame after another. Most frames begin as the last one did, with the backdrop and the
/// board's frame: it keeps a copy of the picture after the shapes that two frames had in common, and a frame that
/// begins with those shapes starts from the copy. The picture is the same as a fresh one, to the pixel.
class FramePainter {
public:
    /// The list's picture, until the next call.
    const Bitmap& Paint(const DrawList& list);

    /// How many shapes of the last list were painted, and not taken from the copy or from the frame before.
    std::size_t PaintedShapes() const { return m_paintedShapes; }

private:
    /// What the painting of a shape depends on, besides the picture behind it.
    struct ShapeKey {
        const void* Texture = nullptr;
        std::uint64_t Version = 0;
        Bounds Clip;
        std::array<Vertex, 4> Corners{};
        bool IsRectangle = false;

        bool operator==(const ShapeKey& other) const;
    };

    void ListKeys(const DrawList& list);
    std::size_t ShapesInCommon() const;
    void PaintShapes(const DrawList& list, std::size_t from, std::size_t to);

    Bitmap m_picture;
    Tint m_background;
    std::vector<Shape> m_shapes;
    std::vector<ShapeKey> m_keys;
    std::vector<ShapeKey> m_lastKeys;  ///< of the list in the picture

    Bitmap m_copy;
    std::size_t m_copiedShapes = 0;  ///< how many of the last list's shapes the copy holds; none when it has none
    std::size_t m_paintedShapes = 0;
};

}  // namespace Nalvo::Engine
