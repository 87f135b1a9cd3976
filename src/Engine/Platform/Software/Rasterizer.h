#pragma once

#include <span>
#include <vector>

#include "Engine/Platform/Bitmap.h"
#include "Engine/Platform/DrawList.h"

namespace Nalvo::Engine {

/// One step of painting a draw list: a triangle, or an upright, evenly tinted quad of two, which is painted in whole
/// rows.
struct Shape {
    const DrawList::Batch* Batch = nullptr;
    std::size_t FirstIndex = 0;  ///< counted within the batch
    bool IsRectangle = false;
};

/// A rectangle of pixels, from `Min` up to but not including `Max`.
struct Area {
    glm::ivec2 Min{0};
    glm::ivec2 Max{0};

    bool IsEmpty() const { return Min.x >= Max.x || Min.y >= Max.y; }
    bool operator==(const Area&) const = default;
};

/// The shapes of a list, in the order in which they are painted. The vector's memory is reused.
void ListShapes(const DrawList& list, std::vector<Shape>& shapes);

/// Fills an area of a picture with the list's background.
void Clear(const DrawList& list, PixelRows picture, const Area& area);

/// Paints the list's shapes over an area of a picture of its size, and leaves the rest of it alone. Each pixel gets
/// the colour that painting the whole picture would give it. The list's textures are all SoftwareTextures.
void Paint(const DrawList& list, std::span<const Shape> shapes, PixelRows picture, const Area& area);

/// Paints a draw list, whose textures are all SoftwareTextures, over the whole of a picture of its size.
void Rasterize(const DrawList& list, PixelRows picture);

}  // namespace Nalvo::Engine
