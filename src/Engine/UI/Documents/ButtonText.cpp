/*
 * Splits a tagged text into coloured words, packs them into lines for the last ImGui item, and
 * draws those lines centred in it. The words are views into the caller's text, not copies.
 */
#include "Engine/UI/Documents/ButtonText.h"

#include <algorithm>
#include <vector>

#include <imgui.h>

namespace Nalvo::Engine {

namespace {

struct ColorTag {
    std::string_view Text;
    ImU32 Color;
};

constexpr ColorTag ColorTags[] = {{"<color=green>", IM_COL32(98, 217, 107, 255)},
                                  {"<color=red>", IM_COL32(255, 93, 115, 255)},
                                  {"</color>", IM_COL32_WHITE}};

/// A piece of text that stays on one line.
struct Word {
    std::string_view Text;
    ImU32 Color;
    float Width;
};

struct Line {
    std::vector<Word> Words;
    float Width = 0.0f;
};

bool IsCapital(char letter) {
    return letter >= 'A' && letter <= 'Z';
}

// Counts up to and including the left letter of the first pair with a break between them.
// "OpenShop" gives 4, and "go home" gives 3 because the space stays with the word before it.
// Without a break the search returns the end, and min() brings size + 1 back to the size.
std::size_t FirstWordLength(std::string_view text) {
    const auto isBreak = [](char left, char right) {
        return left == ' ' || right == '<' || (IsCapital(right) && !IsCapital(left));
    };
    return std::min<std::size_t>(std::ranges::adjacent_find(text, isBreak) - text.begin() + 1, text.size());
}

std::vector<Line> BreakIntoLines(std::string_view text, float width) {
    std::vector<Line> lines(1);
    ImU32 color = IM_COL32_WHITE;
    while (!text.empty()) {
        const auto isNext = [text](const ColorTag& tag) { return text.starts_with(tag.Text); };
        if (const ColorTag* tag = std::ranges::find_if(ColorTags, isNext); tag != std::end(ColorTags)) {
            // The closing tag sets white, not the colour before it, so colours do not nest. A "<"
            // that starts no known tag is drawn as text.
            color = tag->Color;
            text.remove_prefix(tag->Text.size());
            continue;
        }
        const std::string_view word = text.substr(0, FirstWordLength(text));
        const float wordWidth = ImGui::CalcTextSize(word.data(), word.data() + word.size()).x;
        // At a width of 100, words of 60 and 30 share a line and a third of 20 starts the next. An
        // empty line takes its word however wide, so no blank line comes before it.
        if (!lines.back().Words.empty() && lines.back().Width + wordWidth > width) lines.emplace_back();
        lines.back().Words.push_back({word, color, wordWidth});
        lines.back().Width += wordWidth;
        text.remove_prefix(word.size());
    }
    return lines;
}

}  // namespace

void DrawButtonText(std::string_view text) {
    const ImVec2 corner = ImGui::GetItemRectMin();
    const ImVec2 size = ImGui::GetItemRectSize();
    const std::vector<Line> lines = BreakIntoLines(text, size.x - 2.0f * ImGui::GetStyle().FramePadding.x);

    float y = corner.y + (size.y - ImGui::GetFontSize() * static_cast<float>(lines.size())) / 2.0f;
    for (const Line& line : lines) {
        float x = corner.x + (size.x - line.Width) / 2.0f;
        for (const auto& [letters, color, width] : line.Words) {
            ImGui::GetWindowDrawList()->AddText({x, y}, color, letters.data(), letters.data() + letters.size());
            x += width;
        }
        y += ImGui::GetFontSize();
    }
}

}  // namespace Nalvo::Engine
