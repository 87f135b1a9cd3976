#pragma once

#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "Engine/Core/Color.h"
#include "Engine/Core/EnumNames.h"
#include "Engine/Platform/Font.h"

namespace Nalvo::Engine {

enum class TextAlignment { Left, Center, Right };
NALVO_ENUM_NAMES(TextAlignment, Left, Center, Right)

/// A text broken into lines and set, in ems. Its left edge, its middle or its right edge, as it is aligned, lies at
/// x = 0, and its top at y = 0.
class TextLayout {
public:
    struct Options {
        FontWeight Weight = FontWeight::Bold;
        TextAlignment Alignment = TextAlignment::Center;
        float WrapWidth = std::numeric_limits<float>::infinity();
        float LineSpacing = 1.2f;

        /// Whether `<color=#rrggbb>` and `</color>` colour what is between them. Any other tag is shown as it stands.
        bool ReadsTags = true;
    };

    struct Glyph {
        char32_t Character = 0;
        glm::vec2 Pen{0.0f};
        std::optional<Color> TagColor;
    };

    /// Sets a UTF-8 text, in place of the one before. Lines break at blanks, and inside a word too long for one.
    void Set(std::string_view text, const Options& options, Fonts& fonts);

    const std::vector<Glyph>& Glyphs() const { return m_glyphs; }
    glm::vec2 Size() const { return m_size; }
    bool BreaksAWord() const { return m_breaksAWord; }

private:
    void Decode(std::string_view text, bool readsTags);

    /// Sets the line that begins at a glyph, and returns where the next begins.
    std::size_t SetLine(std::size_t start, const Options& options, Font& font);

    std::vector<Glyph> m_glyphs;
    glm::vec2 m_size{0.0f};
    bool m_breaksAWord = false;
};

}  // namespace Nalvo::Engine
