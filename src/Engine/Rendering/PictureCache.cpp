#include "Engine/Rendering/PictureCache.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <ranges>
#include <system_error>
#include <thread>
#include <utility>

#include "Engine/Core/Errors.h"
#include "Engine/Core/Log.h"
#include "Engine/Rendering/Sprite.h"

namespace Nalvo::Engine {

using namespace std::chrono_literals;

namespace {

/// Texels for each pixel, along both axes.
struct Fineness {
    float Least;
    float Made;
    float Most;
};

/// In pixels. A larger picture is too dear to keep at many sizes.
constexpr int LargestSmallArea = 160 * 160;

/// Beyond about two texels a pixel, filtering would skip some.
Fineness FinenessFor(glm::vec2 pixels, bool isAtRest) {
    if (pixels.x * pixels.y > static_cast<float>(LargestSmallArea))
        return isAtRest ? Fineness{0.98f, 1.0f, 1.5f} : Fineness{0.9f, 1.2f, 2.2f};
    return isAtRest ? Fineness{1.0f, 1.0f, 1.0f} : Fineness{1.2f, 1.7f, 2.2f};
}

int PageSideFor(glm::ivec2 screenSize) {
    constexpr int LargestSmallScreen = 720 * 1280;
    return screenSize.x * screenSize.y > LargestSmallScreen ? 4096 : 2048;
}

}  // namespace

void PictureCache::BeginDrawing(glm::ivec2 screenSize, std::optional<Clock::time_point> deadline) {
    const bool wasWhole = !std::exchange(m_hasLeftOut, false);
    m_deadline = deadline;
    m_hasRasterised = false;
    if (m_contents && m_contents->PageLimit == 0 && wasWhole) {
        // With room for twice what one picture needs, starting afresh stays rare.
        const Atlas& pages = m_contents->Pages;
        m_contents->PageLimit = std::max(pages.PageCount(), static_cast<int>(pages.PagesCovered() * 2.0f) + 1);
    }
    // Until a whole picture has been drawn, there is no limit yet.
    const auto isWithinLimit = [this] {
        return m_contents->PageLimit == 0 || m_contents->Pages.PageCount() <= m_contents->PageLimit;
    };
    if (!m_contents || screenSize != m_screenSize || !isWithinLimit()) {
        m_screenSize = screenSize;
        m_move.reset();
        m_contents.reset();
        m_contents = std::make_unique<Contents>(m_device, PageSideFor(screenSize));
    }
    KeepFinishedPictures();
    if (m_move) ContinueMove();

    // Every half second's worth of frames, once a whole picture has been drawn.
    constexpr std::int64_t DrawingsBetweenChecks = 30;
    if (++m_drawing % DrawingsBetweenChecks == 0 && wasWhole && m_contents->PageLimit > 0 && m_canReadBack && !m_move) {
        StartMoveWhenWorthIt();
    }
}

bool PictureCache::HasSettled() {
    const float covered = m_contents->Pages.PagesCovered();
    return m_pending.empty() && std::exchange(m_coveredAtLastCheck, covered) == covered &&
           covered != m_contents->CoveredWhenPacked;
}

bool PictureCache::IsWorthPacking(float leastInMemory) const {
    // Pictures come in the order in which their threads finish, the small ones first, and a large one that follows
    // leaves gaps below it in rows that the small ones have already brought into memory. Once a screen's pictures are
    // all in, packing them afresh is worth its copying if it gives back a good part of the memory.
    constexpr float LeastGain = 512.0f * 1024.0f;  // bytes
    const Atlas& pages = m_contents->Pages;
    const auto pageBytes = static_cast<float>(pages.PageSide() * pages.PageSide() * sizeof(Pixel));
    const float inMemory = pages.PagesInMemory();
    return (inMemory - leastInMemory) * pageBytes >= LeastGain && inMemory - leastInMemory >= inMemory / 16.0f;
}

void PictureCache::StartMoveWhenWorthIt() {
    // Without allocating, unless there is something to move, since this comes in frames in which nothing else may.
    const std::int64_t oldest = m_drawing - DrawingsKept;
    const auto forEachKept = [&](const auto& visit) {
        for (const auto& [id, sprites] : m_contents->SpritesById) {
            for (const KeptSprite& sprite : sprites) {
                if (sprite.LastDrawing >= oldest) visit(sprite.Region);
            }
        }
        for (const auto& [key, glyph] : m_contents->Glyphs) {
            if (glyph.Glyph.Region.Texture && glyph.LastDrawing >= oldest) visit(glyph.Glyph.Region);
        }
        if (m_contents->White) visit(*m_contents->White);
    };

    // Moving costs some milliseconds for a screenful: worth it only for a good part of a page. No packing takes less
    // memory than the area of its pictures.
    Atlas& pages = m_contents->Pages;
    float drawn = 0.0f;
    forEachKept([&](const AtlasRegion& region) {
        const glm::vec2 ringed = region.Size + 2;
        drawn += ringed.x * ringed.y / static_cast<float>(pages.PageSide() * pages.PageSide());
    });
    const float notDrawn = pages.PagesCovered() - drawn;
    const bool isWorthDropping = notDrawn >= 0.25f && notDrawn >= pages.PagesCovered() / 3.0f;
    const bool mayBeWorthPacking = HasSettled() && IsWorthPacking(drawn);
    if (!isWorthDropping && !mayBeWorthPacking) return;

    // The tallest first, which packs them closer than the order in which they came: a page takes up memory only
    // where it has been written.
    const auto tallestFirst = [](glm::ivec2 size) { return std::pair(size.y, size.x); };
    if (!isWorthDropping) {
        m_trialSizes.clear();
        forEachKept([&](const AtlasRegion& region) { m_trialSizes.push_back(region.Size); });
        std::ranges::sort(m_trialSizes, std::greater(), tallestFirst);
        if (!IsWorthPacking(pages.PagesInMemoryFor(m_trialSizes))) {
            m_contents->CoveredWhenPacked = pages.PagesCovered();
            return;
        }
    }
    auto move = std::make_unique<Move>();
    forEachKept([&](const AtlasRegion& region) { move->Left.push_back(&region); });
    std::ranges::sort(move->Left, std::less(), [&](const AtlasRegion* region) { return tallestFirst(region->Size); });
    move->Fresh = std::make_unique<Contents>(m_device, pages.PageSide());
    move->Fresh->PageLimit = m_contents->PageLimit;
    move->CoveredBefore = pages.PagesCovered();
    move->Started = m_drawing;
    m_move = std::move(move);
}

void PictureCache::ContinueMove() {
    // Copying costs some milliseconds for each megabyte, so a screenful moves over several drawings, though a large
    // picture moves in one.
    constexpr std::int64_t TexelsEachDrawing = 256 * 1024;

    // Until it is done, the old atlas serves, and what it gains meanwhile would be missing from the fresh one. Without
    // additions, the regions that are to move stay where they are in memory.
    if (m_contents->Pages.PagesCovered() != m_move->CoveredBefore) {
        m_move.reset();
        return;
    }
    std::int64_t texels = 0;
    while (!m_move->Left.empty() && texels < TexelsEachDrawing) {
        const AtlasRegion* const region = m_move->Left.back();
        const std::optional<AtlasRegion> copied = m_move->Fresh->Pages.Copy(*region);
        if (!copied) {
            m_canReadBack = false;
            m_move.reset();
            return;
        }
        m_move->Moved.emplace(region, *copied);
        m_move->Left.pop_back();
        texels += region->Size.x * region->Size.y;
    }
    if (m_move->Left.empty()) FinishMove();
}

void PictureCache::FinishMove() {
    // What was to be dropped but has been drawn again meanwhile stays: the move starts over at a later check.
    const auto& moved = m_move->Moved;
    for (const auto& [id, sprites] : m_contents->SpritesById) {
        for (const KeptSprite& sprite : sprites) {
            if (sprite.LastDrawing >= m_move->Started && !moved.contains(&sprite.Region)) return m_move.reset();
        }
    }
    for (const auto& [key, glyph] : m_contents->Glyphs) {
        const AtlasRegion& region = glyph.Glyph.Region;
        if (region.Texture && glyph.LastDrawing >= m_move->Started && !moved.contains(&region)) return m_move.reset();
    }

    Contents& fresh = *m_move->Fresh;
    for (const auto& [id, sprites] : m_contents->SpritesById) {
        for (const KeptSprite& sprite : sprites) {
            if (const auto region = moved.find(&sprite.Region); region != moved.end())
                fresh.SpritesById[id].push_back({region->second, sprite.LastDrawing});
        }
    }
    for (const auto& [key, glyph] : m_contents->Glyphs) {
        if (!glyph.Glyph.Region.Texture) {
            fresh.Glyphs.emplace(key, glyph);
        } else if (const auto region = moved.find(&glyph.Glyph.Region); region != moved.end()) {
            fresh.Glyphs.emplace(key, KeptGlyph{{region->second, glyph.Glyph.Area}, glyph.LastDrawing});
        }
    }
    if (m_contents->White) fresh.White = moved.at(&*m_contents->White);
    fresh.CoveredWhenPacked = fresh.Pages.PagesCovered();
    m_contents = std::move(m_move->Fresh);
    m_move.reset();
}

AtlasRegion PictureCache::AddToAtlas(const Bitmap& picture) {
    const AtlasRegion region = m_contents->Pages.Add(picture);
    // So that trying out a packing need not allocate.
    const auto count = static_cast<std::size_t>(m_contents->Pages.PictureCount());
    if (m_trialSizes.capacity() < count) m_trialSizes.reserve(2 * count);
    return region;
}

void PictureCache::KeepFinishedPictures() {
    // One whose sprite has changed size or gone meanwhile is kept too, as with a picture rasterised at once: an
    // animation comes back to its sizes, and dropping them would have it wait for the same pictures over and over.
    for (auto job = m_pending.begin(); job != m_pending.end();) {
        if (job->Picture.wait_for(0s) != std::future_status::ready) {
            ++job;
            continue;
        }
        if (job->ScreenSize == m_screenSize) {
            std::vector<KeptSprite>& regions = m_contents->SpritesById[job->SpriteId];
            RunGuarded([&] { regions.push_back({AddToAtlas(job->Picture.get()), m_drawing}); });
        }
        job = m_pending.erase(job);
    }
}

bool PictureCache::IsRasterising() const {
    return std::ranges::any_of(
        m_pending, [](const PendingSprite& job) { return job.Picture.wait_for(0s) != std::future_status::ready; });
}

bool PictureCache::MayRasterise() {
    if (m_hasRasterised && m_deadline && Clock::now() >= *m_deadline) return false;
    m_hasRasterised = true;
    return true;
}

const AtlasRegion& PictureCache::LeftOut() {
    m_hasLeftOut = true;
    if (!m_contents->Clear) m_contents->Clear = AddToAtlas(Bitmap({1, 1}));
    return *m_contents->Clear;
}

const AtlasRegion& PictureCache::GetSprite(const Sprite& sprite, glm::vec2 pixels, bool isAtRest) {
    const Fineness fineness = FinenessFor(pixels, isAtRest);
    const auto texelsAt = [pixels, longest = static_cast<float>(m_contents->Pages.LongestSide())](float ratio) {
        return glm::ivec2(glm::clamp(pixels * ratio + 0.5f, 1.0f, longest));
    };
    const glm::ivec2 least = texelsAt(fineness.Least);
    const glm::ivec2 most = texelsAt(fineness.Most);

    const auto fits = [least, most](glm::ivec2 size) { return glm::clamp(size, least, most) == size; };
    std::vector<KeptSprite>& regions = m_contents->SpritesById[sprite.InstanceId()];
    for (KeptSprite& kept : regions) {
        if (fits(kept.Region.Size)) {
            kept.LastDrawing = m_drawing;
            return kept.Region;
        }
    }

    const auto started = std::ranges::find_if(
        m_pending, [&](const PendingSprite& job) { return job.SpriteId == sprite.InstanceId() && fits(job.Size); });
    if (started != m_pending.end() && (!m_deadline || started->Picture.wait_for(0s) == std::future_status::ready)) {
        // Out of the list first: a rasterising that failed throws here, and its spent future must not be asked again.
        std::future<Bitmap> picture = std::move(started->Picture);
        m_pending.erase(started);
        return regions.emplace_back(AddToAtlas(picture.get()), m_drawing).Region;
    }
    const glm::ivec2 made = texelsAt(fineness.Made);
    if (!m_deadline) return regions.emplace_back(AddToAtlas(sprite.Rasterize(made)), m_drawing).Region;

    // Within a frame's time, every picture is made on another thread: even a small one costs a millisecond or more.
    // Until it is done, the sprite's picture of another size stands in for it, or else it is left out. A new screen
    // needs dozens at once, most of them small: holding them to one for each core would spread its first picture over
    // several frames.
    static const auto mostAtOnce =
        static_cast<std::ptrdiff_t>(std::clamp(2 * std::thread::hardware_concurrency(), 4u, 32u));
    if (started == m_pending.end() && std::ssize(m_pending) < mostAtOnce) {
        try {
            m_pending.push_back(
                {sprite.InstanceId(), made, m_screenSize, std::async(std::launch::async, sprite.RasterizeLater(made))});
        } catch (const std::system_error& error) {
            // Where the system has no thread to spare, as under a tight limit of processes, the frame waits for it.
            Log::Warning("Could not start a thread to draw {0}, so it is drawn at once: {1}", sprite.Path(),
                         error.what());
            return regions.emplace_back(AddToAtlas(sprite.Rasterize(made)), m_drawing).Region;
        }
    }
    if (regions.empty()) return LeftOut();
    KeptSprite& nearest = *std::ranges::min_element(regions, {}, [made](const KeptSprite& kept) {
        const glm::ivec2 difference = glm::abs(kept.Region.Size - made);
        return difference.x + difference.y;
    });
    nearest.LastDrawing = m_drawing;
    return nearest.Region;
}

const AtlasGlyph& PictureCache::GetGlyph(char32_t character, const GlyphStyle& style) {
    const std::uint64_t key = std::uint64_t{character} << 32 | static_cast<std::uint64_t>(style.Weight) << 24 |
                              static_cast<std::uint64_t>(style.Pixels) << 12 |
                              static_cast<std::uint64_t>(style.Outline);
    if (const auto known = m_contents->Glyphs.find(key); known != m_contents->Glyphs.end()) {
        known->second.LastDrawing = m_drawing;
        return known->second.Glyph;
    }
    if (!MayRasterise()) {
        static const AtlasGlyph none;
        m_hasLeftOut = true;
        return none;
    }

    const GlyphImage image = m_fonts.Get(style.Weight).Rasterize(character, style.Pixels, style.Outline);
    KeptGlyph& glyph = m_contents->Glyphs[key];
    glyph.LastDrawing = m_drawing;
    if (!image.Picture.Pixels().empty()) {
        glyph.Glyph = {AddToAtlas(image.Picture), {image.BottomLeft, image.BottomLeft + image.Picture.Size()}};
    }
    return glyph.Glyph;
}

const AtlasRegion& PictureCache::GetWhite() {
    if (!m_contents->White) {
        Bitmap white({1, 1});
        white.Pixels().front() = 0xffffffff;
        m_contents->White = AddToAtlas(white);
    }
    return *m_contents->White;
}

}  // namespace Nalvo::Engine
