#pragma once

#include <span>
#include <vector>

#include "Engine/Platform/DrawList.h"

namespace Nalvo::Engine {

class Bitmap;

/// One step of painting a draw list: a triangle, or an upright, evenly tinted quad of two, which is painted in whole
/// rows.
struct Shape {
    const DrawList::Batch* Batch = nullptr;
    std::size_t FirstIndex = 0;  ///< counted within the batch
    bool IsRectangle = false;
};

/// The shapes of a list, in the order in which they are painted. The vector's memory is reused.
void ListShapes(const DrawList& list, std::vector<Shape>& shapes);

/// Fills a picture with the list's background.
void Clear(const DrawList& list, Bitmap& picture);

/// Paints some of the list's shapes over a picture of its size. The list's textures are all SoftwareTextures.
void Paint(const DrawList& list, std::span<const Shape> shapes, Bitmap& picture);

/// Paints a draw list, whose textures are all SoftwareTextures, over the whole of a picture of its size.
void Rasterize(const DrawList& list, Bitmap& picture);

}  // namespace Nalvo::Engine
