/*
 * Copies pictures into square page textures and returns the texture coordinates where each one
 * landed. Add rings a picture and Copy reads one back with its ring; both end in AddRinged, which
 * tries the pages in order and opens a new one when none has room. A page pairs a texture with a
 * Packing, which finds the room and counts the memory blocks touched. A spare Packing without a
 * texture runs the same placement for estimates.
 */
#include "Engine/Rendering/Atlas.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>

#include <stb/stb_rect_pack.h>

#include "Engine/Core/Format.h"

namespace Nalvo::Engine {

namespace {

constexpr int RingWidth = 1;

constexpr std::size_t MemoryBlock = 4096;

// Clamping repeats the outermost rows: for a picture 3 rows high, ringed rows 0 to 4 take source
// rows 0, 0, 1, 2, 2. The picture must have at least one pixel, which Add checks first.
Bitmap WithRing(const Bitmap& picture) {
    const glm::ivec2 size = picture.Size();
    Bitmap ringed(size + 2 * RingWidth);
    for (int y = 0; y < ringed.Size().y; ++y) {
        const Pixel* const from = picture.Row(std::clamp(y - RingWidth, 0, size.y - 1));
        Pixel* const inside = std::fill_n(ringed.Row(y), RingWidth, from[0]);
        std::fill_n(std::copy_n(from, size.x, inside), RingWidth, from[size.x - 1]);
    }
    return ringed;
}

}  // namespace

/// Where pictures go on a page, and how much of its memory they have written.
class Atlas::Packing {
public:
    // The number of blocks is rounded up, so that a partial last one has its flag: a side of 100
    // gives 40000 bytes and 10 blocks. OffsetOf reads m_side, which must stay declared before
    // m_blocksWritten.
    explicit Packing(int side)
        : m_side(side), m_skyline(side), m_blocksWritten((OffsetOf({0, side}) + MemoryBlock - 1) / MemoryBlock) {
        Empty();
    }

    // The packer points into itself.
    Packing(const Packing&) = delete;
    Packing& operator=(const Packing&) = delete;

    std::size_t BlocksWritten() const { return m_blockCount; }

    void Empty() {
        // The packer keeps pointers into m_skyline, which must not be resized after this.
        stbrp_init_target(&m_packer, m_side, m_side, m_skyline.data(), m_side);
        std::fill(m_blocksWritten.begin(), m_blocksWritten.end(), false);
        m_blockCount = 0;
    }

    /// The top left of a room for so many pixels, if there is one.
    std::optional<glm::ivec2> TryPlace(glm::ivec2 size) {
        stbrp_rect room{};
        room.w = static_cast<stbrp_coord>(size.x);
        room.h = static_cast<stbrp_coord>(size.y);
        if (!stbrp_pack_rects(&m_packer, &room, 1)) return std::nullopt;
        CountBlocks({room.x, room.y}, size);
        return glm::ivec2(room.x, room.y);
    }

private:
    /// The offset in bytes of a pixel from the first.
    std::size_t OffsetOf(glm::ivec2 pixel) const {
        return (static_cast<std::size_t>(pixel.y) * static_cast<std::size_t>(m_side) +
                static_cast<std::size_t>(pixel.x)) *
               sizeof(Pixel);
    }

    void CountBlocks(glm::ivec2 topLeft, glm::ivec2 size) {
        for (int y = topLeft.y; y < topLeft.y + size.y; ++y) {
            // Takes the row's last byte, not the one after it: with a side of 1024 a full first
            // row ends at offset 4096, and without the subtraction block 1 would be counted too.
            const std::size_t last = (OffsetOf({topLeft.x + size.x, y}) - 1) / MemoryBlock;
            for (std::size_t block = OffsetOf({topLeft.x, y}) / MemoryBlock; block <= last; ++block) {
                if (!m_blocksWritten[block]) ++m_blockCount;
                m_blocksWritten[block] = true;
            }
        }
    }

    int m_side;
    std::vector<stbrp_node> m_skyline;
    stbrp_context m_packer{};
    std::vector<bool> m_blocksWritten;
    std::size_t m_blockCount = 0;
};

class Atlas::Page {
public:
    Page(IGraphicsDevice& device, int side) : m_texture(device.CreateTexture(glm::ivec2(side))), m_packing(side) {}

    std::size_t BlocksWritten() const { return m_packing.BlocksWritten(); }

    std::optional<AtlasRegion> TryAdd(const Bitmap& ringed) {
        const std::optional<glm::ivec2> room = m_packing.TryPlace(ringed.Size());
        if (!room) return std::nullopt;
        m_texture->Write(*room, ringed);

        const glm::ivec2 size = ringed.Size() - 2 * RingWidth;
        const glm::vec2 pageSize(m_texture->Size());
        const glm::vec2 topLeft(*room + RingWidth);
        // Rows run downwards, so the bottom edge has the larger v. On a page of 64, an 8 x 8
        // picture whose ring starts at (0, 0) gets (1, 9) / 64 for its bottom left and (9, 1) / 64
        // for its top right.
        return AtlasRegion{m_texture.get(), size, (topLeft + glm::vec2(0, size.y)) / pageSize,
                           (topLeft + glm::vec2(size.x, 0)) / pageSize};
    }

private:
    std::unique_ptr<ITexture> m_texture;
    Packing m_packing;
};

Atlas::Atlas(IGraphicsDevice& device, int pageSide)
    : m_device(device), m_pageSide(pageSide), m_trial(std::make_unique<Packing>(pageSide)) {}

Atlas::~Atlas() = default;

int Atlas::LongestSide() const {
    return m_pageSide - 2 * RingWidth;
}

AtlasRegion Atlas::Add(const Bitmap& picture) {
    const glm::ivec2 size = picture.Size();
    if (glm::clamp(size, 1, LongestSide()) != size) {
        throw std::invalid_argument(Format("The atlas cannot hold a picture of {0} x {1} pixels", size.x, size.y));
    }
    return AddRinged(WithRing(picture));
}

// Undoes the arithmetic of TryAdd: (1, 9) / 64 times 64, less a height of 8, is (1, 1) again, and
// rounding removes the float error. A default region is turned away by its size before its null
// texture is used.
std::optional<AtlasRegion> Atlas::Copy(const AtlasRegion& region) {
    if (glm::clamp(region.Size, 1, LongestSide()) != region.Size) return std::nullopt;
    const glm::vec2 pageSize(region.Texture->Size());
    const glm::ivec2 topLeft = glm::ivec2(glm::round(region.BottomLeftUv * pageSize)) - glm::ivec2(0, region.Size.y);
    std::optional<Bitmap> ringed = region.Texture->Read(topLeft - RingWidth, region.Size + 2 * RingWidth);
    if (!ringed) return std::nullopt;
    return AddRinged(*ringed);
}

float Atlas::PagesCovered() const {
    return static_cast<float>(m_texelsCovered) / static_cast<float>(m_pageSide * m_pageSide);
}

float Atlas::PagesInMemory() const {
    std::size_t blocks = 0;
    for (const auto& page : m_pages) blocks += page->BlocksWritten();
    return static_cast<float>(blocks * MemoryBlock) / static_cast<float>(m_pageSide * m_pageSide * sizeof(Pixel));
}

float Atlas::PagesInMemoryFor(std::span<const glm::ivec2> sizes) {
    m_trial->Empty();
    for (const glm::ivec2 size : sizes) {
        // Sizes that Add would refuse take no room in the estimate.
        if (glm::clamp(size, 1, LongestSide()) != size) continue;
        if (!m_trial->TryPlace(size + 2 * RingWidth)) return std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(m_trial->BlocksWritten() * MemoryBlock) /
           static_cast<float>(m_pageSide * m_pageSide * sizeof(Pixel));
}

AtlasRegion Atlas::AddRinged(const Bitmap& ringed) {
    m_texelsCovered += std::ssize(ringed.Pixels());
    ++m_pictureCount;

    for (const auto& page : m_pages) {
        if (const auto region = page->TryAdd(ringed)) return *region;
    }
    // An empty page has room for it, since Add and Copy both bound the size by LongestSide.
    return m_pages.emplace_back(std::make_unique<Page>(m_device, m_pageSide))->TryAdd(ringed).value();
}

}  // namespace Nalvo::Engine
