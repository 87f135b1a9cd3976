#pragma once

#include "Engine/Platform/Bitmap.h"
#include "Engine/Platform/DrawList.h"

namespace Nalvo::Engine {

class SoftwareTexture;

/// A run of pixels in one row of a picture, and the straight line through a texture that it shows.
struct Span {
    /// Places in a texture are whole numbers, this many to a texel, counted from the centre of the first.
    static constexpr int OneTexel = 1 << 16;

    /// An offset too small to change a colour.
    static constexpr int Negligible = OneTexel / 256;

    /// Blends the tinted texture over the pixels. All of the line must lie inside the texture.
    void Paint(const SoftwareTexture& texture, Tint tint) const;

    /// The part of the span that begins `skipped` pixels in, along the same line.
    Span Cut(int skipped, int length) const { return {Target + skipped, length, Place + skipped * Step, Step}; }

    Pixel* Target;
    int Length;
    glm::ivec2 Place;
    glm::ivec2 Step;
};

}  // namespace Nalvo::Engine
