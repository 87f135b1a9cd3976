/*
 * Sets text into a layout measured in units of the font size, and keeps that setting until the
 * text or the room changes. Drawing goes through `Arrange`, which has `FitInto` renew the setting
 * where needed and then places it by the two alignments.
 */
#include "Engine/UI/Text.h"

#include "Engine/Rendering/Painter.h"
#include "Engine/Rendering/RenderSystem.h"
#include "Engine/Scene/Fields.h"
#include "Engine/Scene/RectTransform.h"

namespace Nalvo::Engine {

namespace {

constexpr float ShrinkStep = 0.95f;
constexpr float SmallestFontSize = 1.0f;

/// A rectangle that was sized to the text must hold it, in spite of rounding.
constexpr float Slack = 0.01f;

/// 0 for the first of three alignments, a half for the second, 1 for the third.
float ShareOf(auto alignment) {
    return 0.5f * static_cast<float>(alignment);
}

}  // namespace

void Text::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields("text", m_text);
    fields("fontSize", m_fontSize);
    fields("minFontSize", m_minFontSize);
    fields("weight", m_weight);
    fields("alignment", m_alignment);
    fields("verticalAlignment", m_verticalAlignment);
    fields("wrap", m_wrap);
    fields("tags", m_tags);
    fields("lineSpacing", m_lineSpacing);
    fields("outline", m_outline);
    fields("outlineColor", m_outlineColor);
}

void Text::Validate() const {
    if (m_fontSize < SmallestFontSize) throw std::invalid_argument("fontSize must be at least 1");
}

void Text::SetText(std::string_view text) {
    if (text == m_text) return;
    m_text = text;
    Invalidate();
}

void Text::Draw(Painter& painter) const {
    if (m_text.empty()) return;
    const float unit = UnitLength(painter);
    // This comes before the setting is read, since it may replace both the layout and the font
    // size.
    const glm::vec2 origin = Arrange(unit);
    painter.DrawText(m_setting.Layout, origin,
                     {m_weight, m_setting.FontSize * unit, m_outline / m_fontSize, m_outlineColor});
}

glm::vec2 Text::Arrange(float unitLength) const {
    const Ref<RectTransform> rect = Owner().Rect();
    const Bounds area = rect ? rect->LocalBounds() : Bounds();
    FitInto(area.Size() / unitLength);

    // In an area 100 high, text that takes 48 leaves 52 to spare, and `Middle` starts it 26 below
    // the top. Text taller than the area gives a negative spare height, and so overhangs evenly
    // when it is in the middle.
    const float spareHeight = area.Size().y - m_setting.Layout.Size().y * m_setting.FontSize * unitLength;
    return {area.Min.x + area.Size().x * ShareOf(m_alignment), area.Max.y - spareHeight * ShareOf(m_verticalAlignment)};
}

void Text::FitInto(glm::vec2 room) const {
    // The room is recorded at once. An invalidated setting has none, which equals no room, so the
    // text is set again.
    if (std::exchange(m_setting.Room, room) == room) return;
    // A side without length sets no limit.
    const auto limit = [](float length) { return length > 0.0f ? length + Slack : INFINITY; };
    const glm::vec2 limits(limit(room.x), limit(room.y));
    // Without a minimum the smallest size is the full size, and the loop ends after its first
    // pass.
    const float smallest = m_minFontSize > 0.0f ? std::max(m_minFontSize, SmallestFontSize) : m_fontSize;

    TextLayout& layout = m_setting.Layout;
    TextLayout::Options options = LayoutOptions();
    // Sizes go 48, 45.6, 43.32 and so on, and stop at the smallest, which is accepted even if the
    // text does not fit.
    for (float size = m_fontSize;; size = std::max(size * ShrinkStep, smallest)) {
        // The layout knows no font size, so the limit is divided by it, and the lines must be
        // broken anew at each size.
        if (m_wrap) options.WrapWidth = limits.x / size;
        layout.Set(m_text, options, RenderSystem::Current().GetFonts());
        m_setting.FontSize = size;

        // The leading above the first line and below the last may overhang.
        const glm::vec2 needed = (layout.Size() - glm::vec2(0.0f, m_lineSpacing - 1.0f)) * size;
        if (size <= smallest || (needed.x <= limits.x && needed.y <= limits.y && !layout.BreaksAWord())) return;
    }
}

TextLayout::Options Text::LayoutOptions() const {
    return {.Weight = m_weight, .Alignment = m_alignment, .LineSpacing = m_lineSpacing, .ReadsTags = m_tags};
}

void Text::Invalidate() {
    m_setting.Room.reset();
}

}  // namespace Nalvo::Engine
