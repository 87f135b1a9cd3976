#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "Engine/Platform/Bitmap.h"
#include "Engine/Platform/Software/Rasterizer.h"

namespace Nalvo::Engine {

/// Paints the draw lists of one frame after another. From one frame to the next, most shapes stay as they were, with
/// the backdrop and the board's frame behind all of them: it paints again only the areas that the shapes which changed
/// cover, or covered, with every shape that reaches into them. The picture is the same as a fresh one, to the pixel.
class FramePainter {
public:
    /// The list's picture, until the next call.
    const Bitmap& Paint(const DrawList& list);

    /// Paints the list into rows of its size, such as a window's, where nothing else paints. `holdLastFrame` tells
    /// that they still hold what the last call painted, if it painted there.
    void Paint(const DrawList& list, PixelRows picture, bool holdLastFrame);

    /// The pixels that the last call painted again.
    std::int64_t PaintedPixels() const { return m_paintedPixels; }

private:
    /// What the painting of a shape depends on, besides the picture behind it.
    struct ShapeKey {
        const void* Texture = nullptr;
        std::uint64_t Version = 0;
        Bounds Clip;
        std::array<Vertex, 4> Corners{};
        bool IsRectangle = false;
        Area Reach;  ///< the pixels that it may paint

        bool operator==(const ShapeKey& other) const;
    };

    void ListKeys(const DrawList& list);
    std::vector<Area> ChangedAreas() const;
    void PaintArea(const DrawList& list, PixelRows picture, const Area& area);

    Bitmap m_picture;  ///< of the first form of Paint
    std::optional<PixelRows> m_lastPicture;
    Tint m_background;
    std::vector<Shape> m_shapes;
    std::vector<ShapeKey> m_keys;
    std::vector<ShapeKey> m_lastKeys;  ///< of the list in the picture
    std::vector<Shape> m_reaching;
    Occlusion m_occlusion;
    std::int64_t m_paintedPixels = 0;
};

}  // namespace Nalvo::Engine
