#pragma once

#include <array>
#include <memory>
#include <string>

#include "Engine/Core/EnumNames.h"
#include "Engine/Platform/Bitmap.h"

namespace Nalvo::Engine {

enum class FontWeight { Medium, Bold };
NALVO_ENUM_NAMES(FontWeight, Medium, Bold)

/// The path of the typeface's file.
std::string FontFile(FontWeight weight);

/// How glyphs are rasterised.
struct GlyphStyle {
    static constexpr int MostPixels = 512;

    FontWeight Weight = FontWeight::Bold;
    int Pixels = 0;   ///< of an em
    int Outline = 0;  ///< above 0, the picture is of an outline that reaches so many pixels out
};

/// A white glyph with a clear margin. The picture of a glyph without ink is empty.
struct GlyphImage {
    Bitmap Picture;
    glm::ivec2 BottomLeft{0};  ///< from the pen on the baseline, with y upward
};

/// One weight of the game's typeface. Its measures are in ems, and hold at every size.
class Font {
public:
    explicit Font(FontWeight weight);
    ~Font();

    float Advance(char32_t character);

    /// What is added to the advance between two characters.
    float Kerning(char32_t left, char32_t right);

    float CapitalHeight() const;

    GlyphImage Rasterize(char32_t character, int pixels, int outline);

private:
    struct Faces;

    std::unique_ptr<Faces> m_faces;
};

/// Opens each weight when it is first needed.
class Fonts {
public:
    Font& Get(FontWeight weight);

private:
    std::array<std::unique_ptr<Font>, 2> m_fonts;
};

}  // namespace Nalvo::Engine
