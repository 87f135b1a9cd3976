#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "Engine/Platform/IDisplay.h"

namespace Nalvo::Engine {

/// Where a picture lies in the atlas.
struct AtlasRegion {
    const ITexture* Texture = nullptr;
    glm::ivec2 Size{0};
    glm::vec2 BottomLeftUv{0.0f};
    glm::vec2 TopRightUv{0.0f};

    /// The texture coordinates of a point from (0, 0) at the picture's bottom left to (1, 1) at its top right.
    glm::vec2 UvOf(glm::vec2 point) const { return BottomLeftUv + (TopRightUv - BottomLeftUv) * point; }
};

/// Packs pictures into large textures, so that a whole screen needs few draw calls. Each picture is ringed by a copy
/// of its own edge: filtering never reaches its neighbours, and pictures that abut on the screen show no seam.
class Atlas {
public:
    Atlas(IGraphicsDevice& device, int pageSide);
    ~Atlas();

    /// The longest side that a picture may have.
    int LongestSide() const;

    /// Adds a page when the picture fits on none.
    AtlasRegion Add(const Bitmap& picture);

    /// Adds a picture of another atlas, as `Add` would; nothing where its page cannot be read, or it is too large here.
    std::optional<AtlasRegion> Copy(const AtlasRegion& region);

    int PageSide() const { return m_pageSide; }
    int PageCount() const { return static_cast<int>(m_pages.size()); }

    /// The area of all pictures, in pages.
    float PagesCovered() const;

    /// The memory that the pages take, in pages, where a page is held in main memory as rows of four-byte pixels, one
    /// after the other, and takes up memory only in the blocks of 4 KiB that have been written: a picture takes each
    /// block that one of its rows reaches into, whatever else is in it.
    float PagesInMemory() const;

    /// What `PagesInMemory` would be for pictures of these sizes added in this order to a fresh atlas, without
    /// allocating; infinite where they would need more than one page.
    float PagesInMemoryFor(std::span<const glm::ivec2> sizes);

    /// How many pictures have been added.
    int PictureCount() const { return m_pictureCount; }

private:
    class Packing;
    class Page;

    AtlasRegion AddRinged(const Bitmap& ringed);

    IGraphicsDevice& m_device;
    int m_pageSide;
    std::vector<std::unique_ptr<Page>> m_pages;
    std::int64_t m_texelsCovered = 0;  ///< counted whole, so that the same pictures always come to the same area
    int m_pictureCount = 0;
    std::unique_ptr<Packing> m_trial;  ///< for trying out a packing
};

}  // namespace Nalvo::Engine
