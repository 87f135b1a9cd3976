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

    /// Sets a UTF-8 text, in place of the one before. Lines break at blanks, and inside a word too long for one. The
    /// last line of a paragraph holds two words where it can.
    void Set(std::string_view text, const Options& options, Fonts& fonts);

    const std::vector<Glyph>& Glyphs() const { return m_glyphs; }
    glm::vec2 Size() const { return m_size; }
    bool BreaksAWord() const { return m_breaksAWord; }

private:
    void Decode(std::string_view text, bool readsTags);

    /// Sets every line, and returns where each begins.
    std::vector<std::size_t> SetLines(const Options& options, Font& font);
    /// Sets the line that begins at a glyph, and returns where the next begins.
    std::size_t SetLine(std::size_t start, const Options& options, Font& font);

    bool HasBlankWithin(std::size_t begin, std::size_t end) const;
    /// Where the last of two or more words of a line begins.
    std::optional<std::size_t> LastWordStart(std::size_t begin, std::size_t end) const;

    std::vector<Glyph> m_glyphs;
    glm::vec2 m_size{0.0f};
    bool m_breaksAWord = false;
    std::vector<std::size_t> m_forcedBreaks;  ///< glyphs that begin a line, to keep a word company on the last one
};

}  // namespace Nalvo::Engine
