/*
 * Turns a UTF-8 text into placed glyphs in stages: decoding, breaking and placing line by line, a
 * second placing where a paragraph would end in a lone word, and last the removal of blanks. Line
 * starts and forced breaks are indices into m_glyphs, so no glyph may go before that last stage.
 * Each line takes its baseline from the height gathered in m_size, so lines have to be set from
 * the top down.
 */
#include "Engine/Rendering/TextLayout.h"

#include <algorithm>
#include <bit>

namespace Nalvo::Engine {

namespace {

constexpr std::string_view OpeningTag = "<color=";
constexpr std::string_view ClosingTag = "</color>";

/// Takes the first character off a UTF-8 text. A malformed one becomes a question mark.
char32_t TakeCharacter(std::string_view& text) {
    const auto take = [&text] {
        const auto byte = static_cast<unsigned char>(text.front());
        text.remove_prefix(1);
        return byte;
    };
    const unsigned char first = take();
    // The leading one bits of the first byte give the length. 0xE2 is 1110 0010, so three bytes,
    // and 0x7f >> 3 keeps its low four bits.
    const int length = std::countl_one(first);
    if (length == 0) return first;
    // A single leading one bit marks a continuation byte without a start. Just that byte is gone,
    // so decoding goes on at the next.
    if (length == 1 || length > 4) return '?';

    char32_t character = first & (0x7f >> length);
    for (int taken = 1; taken < length; ++taken) {
        // The byte that does not fit stays in the text and is read as the start of the next
        // character.
        if (text.empty() || (text.front() & 0xc0) != 0x80) return '?';
        character = character << 6 | (take() & 0x3f);
    }
    return character;
}

/// Takes a colour tag off the front of a text, if one is there, and opens or closes its colour.
bool TryTakeTag(std::string_view& text, std::vector<Color>& openColors) {
    // With no colour open, a closing tag falls through to the tests below, matches neither and is
    // shown as text.
    if (text.starts_with(ClosingTag) && !openColors.empty()) {
        openColors.pop_back();
        text.remove_prefix(ClosingTag.size());
        return true;
    }
    if (!text.starts_with(OpeningTag)) return false;
    const std::size_t end = text.find('>');
    if (end == std::string_view::npos) return false;

    const std::string_view value = text.substr(OpeningTag.size(), end - OpeningTag.size());
    const std::optional<Color> color = Color::Parse(value);
    // The text is untouched up to here, so a tag with a bad colour is shown character by
    // character.
    if (!color) return false;
    openColors.push_back(*color);
    text.remove_prefix(end + 1);
    return true;
}

}  // namespace

void TextLayout::Set(std::string_view text, const Options& options, Fonts& fonts) {
    Decode(text, options.ReadsTags);
    Font& font = fonts.Get(options.Weight);
    // These indices belong to the text before, and the first pass has to break freely.
    m_forcedBreaks.clear();
    const std::vector<std::size_t> lines = SetLines(options, font);

    // A word alone on the last line of a paragraph takes the last word of the line above down with it, where the two
    // fit together.
    for (std::size_t line = 1; line < lines.size(); ++line) {
        // A newline is the last glyph of the line it ends, so the glyph before the next line's
        // start tells whether this line ends a paragraph.
        const bool endsParagraph = line + 1 == lines.size() || m_glyphs[lines[line + 1] - 1].Character == '\n';
        // After a newline this line is a whole paragraph, with no line above to take a word from.
        const bool followsBreak = m_glyphs[lines[line] - 1].Character != '\n';
        if (!endsParagraph || !followsBreak ||
            HasBlankWithin(lines[line], line + 1 < lines.size() ? lines[line + 1] : m_glyphs.size()))
            continue;
        if (const std::optional<std::size_t> lastWord = LastWordStart(lines[line - 1], lines[line]))
            m_forcedBreaks.push_back(*lastWord);
    }
    // If a word moved down does not fit beside the last one, the text gains a line. Then the
    // forced breaks of all paragraphs are dropped together and the first result is set again.
    if (!m_forcedBreaks.empty() && SetLines(options, font).size() != lines.size()) {
        m_forcedBreaks.clear();
        SetLines(options, font);
    }
    std::erase_if(m_glyphs, [](const Glyph& glyph) { return glyph.Character <= ' '; });
}

// Size and flag start afresh because Set can call this up to three times. The loop ends because
// SetLine takes at least one glyph each time.
std::vector<std::size_t> TextLayout::SetLines(const Options& options, Font& font) {
    m_size = {0.0f, 0.0f};
    m_breaksAWord = false;
    std::vector<std::size_t> starts;
    for (std::size_t start = 0; start < m_glyphs.size();) {
        starts.push_back(start);
        start = SetLine(start, options, font);
    }
    return starts;
}

bool TextLayout::HasBlankWithin(std::size_t begin, std::size_t end) const {
    while (end > begin && m_glyphs[end - 1].Character <= ' ') --end;
    for (std::size_t i = begin; i < end; ++i) {
        if (m_glyphs[i].Character == ' ') return true;
    }
    return false;
}

// For "one two " the trailing blank is skipped and the result is 4, the index of the "t". A blank
// counts only after another character, so a leading blank does not make a second word.
std::optional<std::size_t> TextLayout::LastWordStart(std::size_t begin, std::size_t end) const {
    while (end > begin && m_glyphs[end - 1].Character <= ' ') --end;
    for (std::size_t i = end; i > begin + 1; --i) {
        if (m_glyphs[i - 1].Character == ' ' && m_glyphs[i - 2].Character != ' ') return i;
    }
    return std::nullopt;
}

void TextLayout::Decode(std::string_view text, bool readsTags) {
    m_glyphs.clear();
    std::vector<Color> openColors;
    while (!text.empty()) {
        if (readsTags && TryTakeTag(text, openColors)) continue;
        const char32_t character = TakeCharacter(text);
        Glyph& glyph = m_glyphs.emplace_back();
        // Other control characters, such as a tab, become blanks, where a line may break.
        glyph.Character = character < ' ' && character != '\n' ? ' ' : character;
        // Tags nest: the innermost open colour applies, and closing it brings back the one around
        // it.
        if (!openColors.empty()) glyph.TagColor = openColors.back();
    }
}

// Places glyphs from x = 0 until the line ends, then shifts them once the width is known. With a
// wrap width of 5 and advances of 1 without kerning, "abc def" reaches 6 at the "e", goes back to
// the blank, and ends with a width of 3 and the next line at index 4.
std::size_t TextLayout::SetLine(std::size_t start, const Options& options, Font& font) {
    struct LineEnd {
        std::size_t Next;
        float Width;
    };
    LineEnd end{start, 0.0f};
    // The latest place to break: the glyph after a blank, with the width before that blank, so
    // that a blank at the break does not shift an aligned line.
    std::optional<LineEnd> lastBlank;

    while (end.Next < m_glyphs.size()) {
        Glyph& glyph = m_glyphs[end.Next];
        if (glyph.Character == '\n') {
            ++end.Next;
            break;
        }
        if (end.Next > start && lastBlank && lastBlank->Next == end.Next &&
            std::ranges::count(m_forcedBreaks, end.Next) > 0) {
            end = *lastBlank;
            break;
        }
        const char32_t previous = end.Next > start ? m_glyphs[end.Next - 1].Character : 0;
        glyph.Pen.x = end.Width + (previous ? font.Kerning(previous, glyph.Character) : 0.0f);
        const float right = glyph.Pen.x + font.Advance(glyph.Character);
        if (glyph.Character == ' ') {
            // A run of blanks keeps the width before its first one. A blank itself never wraps,
            // even past the wrap width.
            lastBlank = {end.Next + 1, previous == ' ' ? lastBlank->Width : end.Width};
        } else if (previous && right > options.WrapWidth) {
            // Without a blank the line ends before this glyph, inside the word. The first glyph of
            // a line has no previous one and is taken however wide it is, which keeps SetLines
            // moving.
            m_breaksAWord = m_breaksAWord || !lastBlank;
            end = lastBlank.value_or(end);
            break;
        }
        end = {end.Next + 1, right};
    }

    // Capitals and digits stand in the middle of their line, which is where the eye expects a label.
    const float baseline = -m_size.y - (options.LineSpacing + font.CapitalHeight()) * 0.5f;
    const float left = -end.Width * 0.5f * static_cast<float>(options.Alignment);
    for (std::size_t i = start; i < end.Next; ++i) m_glyphs[i].Pen = {left + m_glyphs[i].Pen.x, baseline};
    m_size = {std::max(m_size.x, end.Width), m_size.y + options.LineSpacing};
    return end.Next;
}

}  // namespace Nalvo::Engine
