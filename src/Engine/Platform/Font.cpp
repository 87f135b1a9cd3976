#include "Engine/Platform/Font.h"

#include <algorithm>
#include <unordered_map>

#include <SDL_ttf.h>

#include "Engine/Core/Format.h"
#include "Engine/Platform/SdlHandles.h"

namespace Nalvo::Engine {

namespace {

using Face = Sdl::Handle<TTF_Font, TTF_CloseFont>;

/// Measures come in whole pixels, so they are taken from a very large em.
constexpr int MeasuringPixels = 1000;

/// A picture is filtered when it is drawn, and so spills a little past its ink.
constexpr int Margin = 2;

struct Library {
    Library() {
        if (TTF_Init() != 0) Sdl::Fail("Could not start the text renderer");
    }
    ~Library() { TTF_Quit(); }
};

Face OpenFace(FontWeight weight) {
    const std::string file = FontFile(weight);
    Face face(Sdl::Require(TTF_OpenFont(file.c_str(), MeasuringPixels), "Could not open the font " + file));
    TTF_SetFontHinting(face.get(), TTF_HINTING_NONE);
    return face;
}

struct Metrics {
    int Left = 0;
    int Right = 0;
    int Top = 0;
    int Advance = 0;
};

Metrics MetricsOf(const Face& face, char32_t character) {
    Metrics metrics;
    TTF_GlyphMetrics32(face.get(), character, &metrics.Left, &metrics.Right, nullptr, &metrics.Top, &metrics.Advance);
    return metrics;
}

/// Cuts a picture down to its ink and the margin. `pen` counts from the picture's top left.
GlyphImage Trim(const Bitmap& picture, glm::ivec2 pen) {
    glm::ivec2 first = picture.Size();
    glm::ivec2 last(-1);
    for (int y = 0; y < picture.Size().y; ++y) {
        for (int x = 0; x < picture.Size().x; ++x) {
            if (picture.At(x, y) == 0) continue;
            first = glm::min(first, {x, y});
            last = glm::max(last, {x, y});
        }
    }
    if (last.x < 0) return {};

    const glm::ivec2 ink = last - first + 1;
    GlyphImage image{Bitmap(ink + 2 * Margin), {first.x - Margin - pen.x, pen.y - (last.y + 1 + Margin)}};
    for (int y = 0; y < ink.y; ++y) {
        std::copy_n(picture.Row(first.y + y) + first.x, ink.x, image.Picture.Row(y + Margin) + Margin);
    }
    return image;
}

}  // namespace

std::string FontFile(FontWeight weight) {
    return Format("{0}/Quicksand-{1}.ttf", FENDLE_FONT_FOLDER, weight);
}

struct Font::Faces {
    explicit Faces(FontWeight weight) : Measuring(OpenFace(weight)), Drawing(OpenFace(weight)) {}

    Library Running;
    Face Measuring;
    Face Drawing;
    std::unordered_map<char32_t, float> Advances;
    std::unordered_map<std::uint32_t, float> Kernings;
};

Font::Font(FontWeight weight) : m_faces(std::make_unique<Faces>(weight)) {}

Font::~Font() = default;

float Font::Advance(char32_t character) {
    const auto [advance, isNew] = m_faces->Advances.try_emplace(character);
    if (isNew) advance->second = MetricsOf(m_faces->Measuring, character).Advance / float{MeasuringPixels};
    return advance->second;
}

float Font::Kerning(char32_t left, char32_t right) {
    constexpr char32_t LastKerned = 0xffff;
    // After an f the shaper may join two letters into one, which says nothing about the room between them.
    if (left > LastKerned || right > LastKerned || left == 'f') return 0.0f;
    const auto [kerning, isNew] = m_faces->Kernings.try_emplace(left << 16 | right);
    if (!isNew) return kerning->second;

    // Only the shaping of whole texts reads this font's kerning, so the pair is measured with it and without.
    const auto widthOfPair = [&, face = m_faces->Measuring.get()](bool isKerned) {
        const Uint16 pair[] = {static_cast<Uint16>(left), static_cast<Uint16>(right), 0};
        int width = 0;
        TTF_SetFontKerning(face, isKerned);
        TTF_SizeUNICODE(face, pair, &width, nullptr);
        return width;
    };
    return kerning->second = (widthOfPair(true) - widthOfPair(false)) / float{MeasuringPixels};
}

float Font::CapitalHeight() const {
    return MetricsOf(m_faces->Measuring, 'H').Top / float{MeasuringPixels};
}

GlyphImage Font::Rasterize(char32_t character, int pixels, int outline) {
    TTF_Font* const face = m_faces->Drawing.get();
    TTF_SetFontOutline(face, 0);
    TTF_SetFontSize(face, pixels);
    const Metrics metrics = MetricsOf(m_faces->Drawing, character);
    if (metrics.Right <= metrics.Left) return {};
    const glm::ivec2 pen =
        glm::ivec2(std::max(0, -metrics.Left), std::max(TTF_FontAscent(face), metrics.Top)) + outline;

    TTF_SetFontOutline(face, outline);
    const Sdl::Surface surface(TTF_RenderGlyph32_Blended(face, character, {255, 255, 255, 255}));
    return surface ? Trim(Sdl::ToBitmap(*surface), pen) : GlyphImage();
}

Font& Fonts::Get(FontWeight weight) {
    std::unique_ptr<Font>& font = m_fonts.at(static_cast<std::size_t>(weight));
    if (!font) font = std::make_unique<Font>(weight);
    return *font;
}

}  // namespace Nalvo::Engine
