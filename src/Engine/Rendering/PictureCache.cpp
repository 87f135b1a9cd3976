#include "Engine/Rendering/PictureCache.h"

#include <algorithm>
#include <cmath>

#include "Engine/Rendering/Sprite.h"

namespace Nalvo::Engine {

namespace {

/// Texels for each pixel, along both axes.
struct Fineness {
    float Least;
    float Made;
    float Most;
};

/// Beyond about two texels a pixel, filtering would skip some. Large pictures are too dear to keep at many sizes.
Fineness FinenessFor(glm::vec2 pixels, bool isAtRest) {
    constexpr float LargestSmallArea = 160.0f * 160.0f;
    if (pixels.x * pixels.y > LargestSmallArea)
        return isAtRest ? Fineness{0.98f, 1.0f, 1.5f} : Fineness{0.9f, 1.2f, 2.2f};
    return isAtRest ? Fineness{1.0f, 1.0f, 1.0f} : Fineness{1.2f, 1.7f, 2.2f};
}

int PageSideFor(glm::ivec2 screenSize) {
    constexpr int LargestSmallScreen = 720 * 1280;
    return screenSize.x * screenSize.y > LargestSmallScreen ? 4096 : 2048;
}

}  // namespace

void PictureCache::BeginDrawing(glm::ivec2 screenSize) {
    if (m_contents && m_contents->PageLimit == 0) {
        // With room for twice what one picture needs, starting afresh stays rare.
        const Atlas& pages = m_contents->Pages;
        m_contents->PageLimit = std::max(pages.PageCount(), static_cast<int>(pages.PagesCovered() * 2.0f) + 1);
    }
    if (m_contents && screenSize == m_screenSize && m_contents->Pages.PageCount() <= m_contents->PageLimit) return;
    m_screenSize = screenSize;
    m_contents.emplace(m_device, PageSideFor(screenSize));
}

const AtlasRegion& PictureCache::GetSprite(const Sprite& sprite, glm::vec2 pixels, bool isAtRest) {
    const Fineness fineness = FinenessFor(pixels, isAtRest);
    const auto texelsAt = [pixels, longest = static_cast<float>(m_contents->Pages.LongestSide())](float ratio) {
        return glm::ivec2(glm::clamp(pixels * ratio + 0.5f, 1.0f, longest));
    };
    const glm::ivec2 least = texelsAt(fineness.Least);
    const glm::ivec2 most = texelsAt(fineness.Most);

    std::vector<AtlasRegion>& regions = m_contents->SpritesById[sprite.InstanceId()];
    for (const AtlasRegion& region : regions) {
        if (glm::clamp(region.Size, least, most) == region.Size) return region;
    }
    return regions.emplace_back(m_contents->Pages.Add(sprite.Rasterize(texelsAt(fineness.Made))));
}

const AtlasGlyph& PictureCache::GetGlyph(char32_t character, const GlyphStyle& style) {
    const std::uint64_t key = std::uint64_t{character} << 32 | static_cast<std::uint64_t>(style.Weight) << 24 |
                              static_cast<std::uint64_t>(style.Pixels) << 12 |
                              static_cast<std::uint64_t>(style.Outline);
    if (const auto known = m_contents->Glyphs.find(key); known != m_contents->Glyphs.end()) return known->second;

    const GlyphImage image = m_fonts.Get(style.Weight).Rasterize(character, style.Pixels, style.Outline);
    AtlasGlyph& glyph = m_contents->Glyphs[key];
    if (!image.Picture.Pixels().empty()) {
        glyph = {m_contents->Pages.Add(image.Picture), {image.BottomLeft, image.BottomLeft + image.Picture.Size()}};
    }
    return glyph;
}

const AtlasRegion& PictureCache::GetWhite() {
    if (!m_contents->White) {
        Bitmap white({1, 1});
        white.Pixels().front() = 0xffffffff;
        m_contents->White = m_contents->Pages.Add(white);
    }
    return *m_contents->White;
}

}  // namespace Nalvo::Engine
