#include "Engine/Rendering/Atlas.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include <stb/stb_rect_pack.h>

#include "Engine/Core/Format.h"

namespace Nalvo::Engine {

namespace {

constexpr int RingWidth = 1;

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

class Atlas::Page {
public:
    Page(IGraphicsDevice& device, int side) : m_texture(device.CreateTexture(glm::ivec2(side))), m_skyline(side) {
        stbrp_init_target(&m_packer, side, side, m_skyline.data(), side);
    }

    std::optional<AtlasRegion> TryAdd(const Bitmap& ringed) {
        stbrp_rect room{};
        room.w = static_cast<stbrp_coord>(ringed.Size().x);
        room.h = static_cast<stbrp_coord>(ringed.Size().y);
        if (!stbrp_pack_rects(&m_packer, &room, 1)) return std::nullopt;
        m_texture->Write({room.x, room.y}, ringed);

        const glm::ivec2 size = ringed.Size() - 2 * RingWidth;
        const glm::vec2 pageSize(m_texture->Size());
        const glm::vec2 topLeft(room.x + RingWidth, room.y + RingWidth);
        return AtlasRegion{m_texture.get(), size, (topLeft + glm::vec2(0, size.y)) / pageSize,
                           (topLeft + glm::vec2(size.x, 0)) / pageSize};
    }

private:
    std::unique_ptr<ITexture> m_texture;
    std::vector<stbrp_node> m_skyline;
    stbrp_context m_packer{};
};

Atlas::Atlas(IGraphicsDevice& device, int pageSide) : m_device(device), m_pageSide(pageSide) {}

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

std::optional<AtlasRegion> Atlas::Copy(const AtlasRegion& region) {
    if (glm::clamp(region.Size, 1, LongestSide()) != region.Size) return std::nullopt;
    const glm::vec2 pageSize(region.Texture->Size());
    const glm::ivec2 topLeft = glm::ivec2(glm::round(region.BottomLeftUv * pageSize)) - glm::ivec2(0, region.Size.y);
    std::optional<Bitmap> ringed = region.Texture->Read(topLeft - RingWidth, region.Size + 2 * RingWidth);
    if (!ringed) return std::nullopt;
    return AddRinged(*ringed);
}

AtlasRegion Atlas::AddRinged(const Bitmap& ringed) {
    m_pagesCovered += static_cast<float>(ringed.Pixels().size()) / static_cast<float>(m_pageSide * m_pageSide);

    for (const auto& page : m_pages) {
        if (const auto region = page->TryAdd(ringed)) return *region;
    }
    return m_pages.emplace_back(std::make_unique<Page>(m_device, m_pageSide))->TryAdd(ringed).value();
}

}  // namespace Nalvo::Engine
