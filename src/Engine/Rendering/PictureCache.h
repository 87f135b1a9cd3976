#pragma once

#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "Engine/Platform/Font.h"
#include "Engine/Rendering/Atlas.h"

namespace Nalvo::Engine {

class Sprite;

/// A glyph in the atlas. One without ink has no texture.
struct AtlasGlyph {
    AtlasRegion Region;
    Bounds Area;  ///< round the pen on the baseline, in the pixels of its style
};

/// Rasterises sprites and glyphs when they are first needed at a size, and keeps them in the atlas. When that has
/// filled up with what is no longer shown, or the screen changes size, it starts afresh. Where the atlas can be read
/// back, pictures that have not been drawn for a while are dropped before that: what was drawn since moves to a fresh
/// atlas, over a few drawings, and the old one is freed. Pictures that came in an order that left much of the atlas's
/// memory unused move the same way once they stop coming, packed closer.
///
/// Within a frame's time, sprites are rasterised on threads of their own, and glyphs until a deadline.
class PictureCache {
public:
    using Clock = std::chrono::steady_clock;

    PictureCache(IGraphicsDevice& device, Fonts& fonts) : m_device(device), m_fonts(fonts) {}

    /// Comes before each draw list. Regions are good until the next call. With a deadline, the list leaves out what is
    /// not ready in time; at least one glyph is rasterised in any case. Without one, nothing is left out.
    void BeginDrawing(glm::ivec2 screenSize, std::optional<Clock::time_point> deadline = std::nullopt);

    /// Whether the list since BeginDrawing has left out something that was not rasterised yet.
    bool HasLeftOut() const { return m_hasLeftOut; }

    /// Whether a sprite's picture is still being made on another thread.
    bool IsRasterising() const;

    /// Whether the pictures are moving to a fresh atlas, over a few drawings.
    bool IsMoving() const { return m_move != nullptr; }

    /// Puts the pictures that are done into the atlas, as the next list would.
    void KeepFinishedPictures();

    /// A sprite for showing on so many pixels. One at rest gets a texel for each pixel, to be as sharp as can be. One
    /// in motion gets a finer picture that serves a range of sizes, so that an animation rasterises only a few.
    const AtlasRegion& GetSprite(const Sprite& sprite, glm::vec2 pixels, bool isAtRest);

    const AtlasGlyph& GetGlyph(char32_t character, const GlyphStyle& style);
    const AtlasRegion& GetWhite();

    /// The area of the pictures kept, in atlas pages.
    float PagesCovered() const { return m_contents ? m_contents->Pages.PagesCovered() : 0.0f; }

    /// The memory that they take, in atlas pages, where the atlas is in main memory.
    float PagesInMemory() const { return m_contents ? m_contents->Pages.PagesInMemory() : 0.0f; }

    /// After so many drawings without it, a picture may be dropped: ten seconds of frames, so that the pictures of an
    /// animation that comes back every few seconds stay.
    static constexpr std::int64_t DrawingsKept = 600;

private:
    /// A sprite being rasterised on another thread.
    struct PendingSprite {
        int SpriteId = 0;
        glm::ivec2 Size{0};
        glm::ivec2 ScreenSize{0};  ///< for which it is made
        std::future<Bitmap> Picture;
    };

    AtlasRegion AddToAtlas(const Bitmap& picture);

    /// Whether the list may rasterise one more glyph.
    bool MayRasterise();

    /// Stands in for what is left out.
    const AtlasRegion& LeftOut();

    /// Starts moving what was drawn lately to a fresh atlas, when much of the old one has not been drawn for a while,
    /// or when packing it afresh would take much less memory.
    void StartMoveWhenWorthIt();

    /// Moves a few more pictures, and when all are in, has the fresh atlas take the old one's place.
    void ContinueMove();
    void FinishMove();

    /// Whether no picture has come since the last check, nor since the atlas was last found packed close. Called once
    /// at each check.
    bool HasSettled();

    /// Whether packing the atlas afresh, into so many pages of memory, would give back enough of its memory.
    bool IsWorthPacking(float inMemory) const;

    struct KeptSprite {
        AtlasRegion Region;
        std::int64_t LastDrawing = 0;
    };

    struct KeptGlyph {
        AtlasGlyph Glyph;
        std::int64_t LastDrawing = 0;
    };

    struct Contents {
        Contents(IGraphicsDevice& device, int pageSide) : Pages(device, pageSide) {}

        Atlas Pages;
        std::unordered_map<int, std::vector<KeptSprite>> SpritesById;
        std::unordered_map<std::uint64_t, KeptGlyph> Glyphs;
        std::optional<AtlasRegion> White;
        std::optional<AtlasRegion> Clear;
        int PageLimit = 0;                ///< 0 until one whole picture has been drawn
        float CoveredWhenPacked = -1.0f;  ///< the area of the pictures when last found packed close, or moved here
    };

    /// The pictures on their way to a fresh atlas.
    struct Move {
        std::unique_ptr<Contents> Fresh;
        std::vector<const AtlasRegion*> Left;  ///< the next one last
        std::unordered_map<const AtlasRegion*, AtlasRegion> Moved;
        float CoveredBefore = 0.0f;  ///< the area of what the old atlas held when the move started
        std::int64_t Started = 0;    ///< the drawing
    };

    IGraphicsDevice& m_device;
    Fonts& m_fonts;
    glm::ivec2 m_screenSize{0};
    std::unique_ptr<Contents> m_contents;
    std::unique_ptr<Move> m_move;
    /// Kept apart from the atlas, which a fresh start would otherwise hold up until every one of these was done.
    std::vector<PendingSprite> m_pending;
    std::optional<Clock::time_point> m_deadline;
    bool m_hasRasterised = false;
    bool m_hasLeftOut = false;
    std::int64_t m_drawing = 0;  ///< counts the calls of BeginDrawing
    bool m_canReadBack = true;
    float m_coveredAtLastCheck = -1.0f;    ///< the area of the pictures kept, in pages
    std::vector<glm::ivec2> m_trialSizes;  ///< room for the size of every picture in the atlas
};

}  // namespace Nalvo::Engine
