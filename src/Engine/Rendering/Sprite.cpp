/*
 * Checks an SVG's opening tag for its size and optional margins, and renders the picture at other
 * sizes by changing that tag. Parse keeps the text and the place where the tag ends.
 * RasterizeLater inserts the wanted size there in a copy, so it needs a successful Parse first.
 */
#include "Engine/Rendering/Sprite.h"

#include <locale>
#include <sstream>

#include "Engine/Core/Format.h"
#include "Engine/Platform/Bitmap.h"

namespace Nalvo::Engine {

namespace {

std::optional<std::string_view> FindAttribute(std::string_view tag, std::string_view name) {
    const std::string opening = std::string(name) + "=\"";
    for (std::size_t at = tag.find(opening); at != std::string_view::npos; at = tag.find(opening, at + 1)) {
        // Skips longer names that end in this one: "width" must not match inside "stroke-width".
        if (!std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
        const std::string_view rest = tag.substr(at + opening.size());
        return rest.substr(0, rest.find('"'));
    }
    return std::nullopt;
}

/// Fills `numbers` from an attribute, which must hold just so many.
void ReadNumbers(std::string_view tag, std::string_view name, auto&... numbers) {
    std::istringstream text{std::string(FindAttribute(tag, name).value_or(""))};
    text.imbue(std::locale::classic());
    // A missing attribute reads as empty text and fails here too. So does "100px", where the "p"
    // is left over after 100.
    if (char extra = 0; !(text >> ... >> numbers) || text >> extra) {
        throw std::invalid_argument(Format("<svg> needs {0} plain number(s) as its {1}", sizeof...(numbers), name));
    }
}

}  // namespace

void Sprite::Parse(std::string text) {
    m_text = std::move(text);
    const std::size_t start = m_text.find("<svg");
    m_rootTagEnd = m_text.find('>', start);
    // Without "<svg" the start is npos, the search from there finds nothing, and this check
    // catches it as well.
    if (m_rootTagEnd == std::string::npos || m_text.find("</svg>", m_rootTagEnd) == std::string::npos) {
        throw std::invalid_argument("there is no complete <svg> element");
    }
    const std::string_view tag = std::string_view(m_text).substr(start, m_rootTagEnd - start);

    ReadNumbers(tag, "width", m_size.x);
    ReadNumbers(tag, "height", m_size.y);
    if (m_size.x <= 0.0f || m_size.y <= 0.0f) throw std::invalid_argument("its width and height must be above 0");
    // Rendering at another size relies on it: without a viewBox, a new width and height would not
    // scale the drawing.
    if (!FindAttribute(tag, "viewBox")) throw std::invalid_argument("<svg> needs a viewBox");
    if (!FindAttribute(tag, "data-border")) return;

    auto& [low, high] = m_border;
    ReadNumbers(tag, "data-border", low.x, low.y, high.x, high.y);
    // Margins may meet but not overlap: at a width of 100, 60 and 40 pass, while 60 and 50 leave
    // -10 and fail.
    if (glm::any(glm::lessThan(glm::min(glm::min(low, high), m_size - low - high), glm::vec2(0.0f)))) {
        throw std::invalid_argument("its data-border does not fit into it");
    }
}

std::function<Bitmap()> Sprite::RasterizeLater(glm::ivec2 size) const {
    // The reader takes the last of two attributes of one name.
    std::string resized = m_text;
    resized.insert(m_rootTagEnd, Format(R"( width="{0}" height="{1}" preserveAspectRatio="none")", size.x, size.y));
    return
        [text = std::move(resized), name = Path() + std::string(FileExtension)] { return Bitmap::FromSvg(text, name); };
}

}  // namespace Nalvo::Engine
