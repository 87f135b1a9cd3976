#pragma once

#include <optional>
#include <string>

#include "Engine/Rendering/TextLayout.h"
#include "Engine/UI/Graphic.h"

namespace Nalvo::Engine {

enum class VerticalAlignment { Top, Middle, Bottom };
NALVO_ENUM_NAMES(VerticalAlignment, Top, Middle, Bottom)

/// A label, set in its object's rectangle. Without a rectangle it is aligned to the object's position and never wraps.
/// It lets the pointer through unless told otherwise.
class Text final : public Graphic {
public:
    void Describe(Fields& fields) override;
    void Validate() const override;

    const std::string& GetText() const { return m_text; }
    void SetText(std::string_view text);

    float FontSize() const { return m_fontSize; }

private:
    /// The text as it was last set.
    struct Setting {
        TextLayout Layout;
        float FontSize = 0.0f;
        std::optional<glm::vec2> Room;  ///< none when the text has changed since
    };

    void Draw(Painter& painter) const override;

    /// Sets the text where that is needed, and gives the point in the object's space that its layout counts from.
    glm::vec2 Arrange(float unitLength) const;
    void FitInto(glm::vec2 room) const;
    TextLayout::Options LayoutOptions() const;
    void Invalidate();

    std::string m_text;
    float m_fontSize = 48.0f;
    float m_minFontSize = 0.0f;  ///< above 0, the text shrinks down to this size to fit its rectangle
    FontWeight m_weight = FontWeight::Bold;
    TextAlignment m_alignment = TextAlignment::Center;
    VerticalAlignment m_verticalAlignment = VerticalAlignment::Middle;
    bool m_wrap = true;
    bool m_tags = true;
    float m_lineSpacing = 1.2f;
    float m_outline = 0.0f;  ///< its width at the full font size
    Color m_outlineColor = Colors::Black;

    mutable Setting m_setting;
};

}  // namespace Nalvo::Engine
