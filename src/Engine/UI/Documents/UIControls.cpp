/*
 * Draws labels, buttons, number fields and integer sliders with ImGui, each in the size it is
 * given. A control that the user worked is noted in the pass's Worked list, and its handlers are
 * not called here. Fields and sliders draw their caption first, which returns the width left for
 * the input, and store new numbers through Change().
 */
#include "Engine/UI/Documents/UIControls.h"

#include <cmath>

#include <imgui.h>
#include <imgui_stdlib.h>

#include "Engine/Core/Format.h"
#include "Engine/Core/Numbers.h"
#include "Engine/UI/Documents/ButtonText.h"

namespace Nalvo::Engine {

namespace {

/// Makes the boxes that follow as high as a row.
void PushRowHeight(float height) {
    // ImGui makes a box as high as its font plus this padding twice: a row of 80 with a font of 20
    // needs 30. The caller must pop the style variable.
    const float padding = std::max(0.0f, (height - ImGui::GetFontSize()) / 2.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(ImGui::GetStyle().FramePadding.x, padding));
}

}  // namespace

void UILabel::Draw(UIPass& /*pass*/, glm::vec2 size) {
    const ImVec2 start = ImGui::GetCursorPos();
    ImGui::SetCursorPos({start.x, start.y + std::max(0.0f, size.y - ImGui::GetFontSize()) / 2.0f});

    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(m_color.R, m_color.G, m_color.B, m_color.A));
    ImGui::PushTextWrapPos(start.x - ImGui::GetScrollX() + size.x);
    ImGui::TextUnformatted(m_text.c_str());
    ImGui::PopTextWrapPos();
    ImGui::PopStyleColor();
}

float UILabel::DrawCaption(glm::vec2 size) {
    constexpr float CaptionShare = 0.5f;
    const float width = size.x * CaptionShare;
    const ImVec2 corner = ImGui::GetCursorScreenPos();
    const float textHeight = ImGui::CalcTextSize(m_text.c_str(), nullptr, false, width).y;
    ImGui::GetWindowDrawList()->AddText(nullptr, 0.0f, {corner.x, corner.y + (size.y - textHeight) / 2.0f},
                                        IM_COL32_WHITE, m_text.c_str(), nullptr, width);
    // Drawing through the draw list does not move the cursor, so an empty item claims the
    // caption's place and the input follows it without a gap.
    ImGui::Dummy({width, size.y});
    ImGui::SameLine(0.0f, 0.0f);
    return size.x - width;
}

void UIButton::Draw(UIPass& pass, glm::vec2 size) {
    if (ImGui::Button("##Button", {size.x, size.y})) pass.Worked.emplace_back(this);
    // DrawButtonText() reads the rectangle of the last item, so nothing may be laid out between
    // the button and this call.
    if (ImGui::IsItemVisible()) DrawButtonText(GetText());
}

template <class Number>
void UINumberField<Number>::Draw(UIPass& pass, glm::vec2 size) {
    const float width = DrawCaption(size);
    PushRowHeight(size.y);
    if (const std::optional<Number> typed = DrawInput(width)) Change(pass, *typed);
    ImGui::PopStyleVar();
}

template <class Number>
std::optional<Number> UINumberField<Number>::DrawInput(float width) const {
    // The text is made from the value on each draw, but ImGui keeps its own copy while the field
    // is edited, so a half-typed "-" is not overwritten.
    std::string text = Format("{0}", m_value);
    ImGui::SetNextItemWidth(width);
    if (!ImGui::InputText("##Input", &text, ImGuiInputTextFlags_AutoSelectAll)) return std::nullopt;

    const std::optional<Number> typed = ParseNumber<Number>(text);
    // Text that is no finite number counts as no input, and the value stays as it was.
    return typed && std::isfinite(*typed) ? typed : std::nullopt;
}

template <class Number>
void UINumberField<Number>::Change(UIPass& pass, Number value) {
    // Typing 5 over 5 reports nothing.
    if (std::exchange(m_value, value) != value) pass.Worked.emplace_back(this);
}

template class UINumberField<int>;
template class UINumberField<float>;

void UIIntSlider::SetRange(int lowest, int highest) {
    m_lowest = lowest;
    // SetRange(5, 2) becomes 5 to 5, since std::clamp() needs its bounds in order.
    m_highest = std::max(lowest, highest);
    m_hasRange = true;
}

void UIIntSlider::Draw(UIPass& pass, glm::vec2 size) {
    constexpr float DraggerWidth = 70.0f;
    constexpr float InputWidth = 100.0f;
    const float trackWidth = DrawCaption(size) - InputWidth * pass.Scale - ImGui::GetStyle().ItemSpacing.x;
    PushRowHeight(size.y);
    ImGui::PushStyleVar(ImGuiStyleVar_GrabMinSize, DraggerWidth * pass.Scale);

    // A slider can span only half of its number type.
    const ImS64 lowest = m_lowest;
    const ImS64 highest = m_highest;
    ImS64 dragged = Value();
    ImGui::SetNextItemWidth(trackWidth);
    if (ImGui::SliderScalar("##Track", ImGuiDataType_S64, &dragged, &lowest, &highest, "", ImGuiSliderFlags_NoInput)) {
        // The bounds were widened from int, so a clamped value fits back into one.
        Change(pass, static_cast<int>(std::clamp(dragged, lowest, highest)));
    }

    ImGui::SameLine();
    if (const std::optional<int> typed = DrawInput(InputWidth * pass.Scale)) {
        // Until SetRange() is called, a typed number is kept unclamped.
        Change(pass, m_hasRange ? std::clamp(*typed, m_lowest, m_highest) : *typed);
    }
    ImGui::PopStyleVar(2);
}

}  // namespace Nalvo::Engine
