#include "Engine/UI/Text.h"

#include "Support/EngineTest.h"

namespace Nalvo::Engine {
namespace {

/// The letters of each line, with a bar between lines, and in capitals where a tag colours them.
std::string LinesOf(const TextLayout& layout) {
    std::string lines;
    const TextLayout::Glyph* previous = nullptr;
    for (const TextLayout::Glyph& glyph : layout.Glyphs()) {
        if (previous && glyph.Pen.y != previous->Pen.y) lines += '|';
        const char letter = glyph.Character == U'×' ? '*' : static_cast<char>(glyph.Character);
        lines += glyph.TagColor ? static_cast<char>(std::toupper(letter)) : letter;
        previous = &glyph;
    }
    return lines;
}

TEST(TextLayout, BreaksLinesAndReadsTags) {
    struct Case {
        const char* Text;
        float Ems;
        const char* Lines;
    };
    // An n is a little over half an em wide. A word alone on a paragraph's last line takes the one before it along.
    const Case cases[] = {
        {"nn nn nn", 3.0f, "nn|nnnn"},
        {"nn nn nn nn", 3.0f, "nnnn|nnnn"},
        {"nn nn\nnn", 3.0f, "nnnn|nn"},
        {"nnnn nnnn", 3.0f, "nnnn|nnnn"},
        {"nn   nnnn", 3.0f, "nn|nnnn"},
        {"nnnnnnn", 2.0f, "nnn|nnn|n"},
        {"ab", 0.0f, "a|b"},
        {"a\nb", 9.0f, "a|b"},
        {"a<color=#ff0000>b<color=#00ff00>c</color>d</color>e", 99.0f, "aBCDe"},
        {"<b>1<2</color><color=#12>", 99.0f, "<b>1<2</color><color=#12>"},
        {"×2 \xff \xe2\x82", 99.0f, "*2??"},
    };
    Fonts fonts;
    for (const auto& [text, ems, lines] : cases) {
        TextLayout layout;
        layout.Set(text, {.WrapWidth = ems}, fonts);
        EXPECT_EQ(LinesOf(layout), lines) << text;
    }
}

class TextTest : public Testing::EngineTest {
protected:
    /// Puts a label of 200 x 60 pixels in the middle of a screen of 300 x 100.
    Ref<Text> AddLabel(std::string_view fields) {
        m_platform->Resize({300, 100});
        const Ref<SceneObject> canvas = Spawn(R"({"components": {"Canvas": {"scaling": "Pixels"}}})");
        return Spawn(Format(R"({{"rect": {{"size": [200, 60]}}, "components": {{"Text": {0}}}}})", fields), canvas)
            ->GetComponent<Text>();
    }

    /// The pixels, from the top left, in which one of these bits is set.
    static Bounds InkOf(Pixel bits) {
        const Bitmap shot = RenderSystem::Current().Screenshot();
        Bounds ink{shot.Size(), {0.0f, 0.0f}};
        for (int y = 0; y < shot.Size().y; ++y) {
            for (int x = 0; x < shot.Size().x; ++x) {
                if (!(shot.At(x, y) & bits)) continue;
                ink = {glm::min(ink.Min, glm::vec2(x, y)), glm::max(ink.Max, glm::vec2(x + 1, y + 1))};
            }
        }
        return ink;
    }
};

TEST_F(TextTest, CapitalsStandInTheMiddleWithAnEvenOutline) {
    AddLabel(R"({"text": "HOH", "fontSize": 40, "outline": 4, "outlineColor": "#ff0000"})");
    const Bounds letters = InkOf(0x80);
    const Bounds outline = InkOf(0x800000);
    EXPECT_LE(glm::distance(letters.Center(), {150.0f, 50.0f}), 1.0f);
    EXPECT_LE(glm::distance(outline.Min, letters.Min - 4.0f), 1.0f);
    EXPECT_LE(glm::distance(outline.Max, letters.Max + 4.0f), 1.0f);
}

TEST_F(TextTest, ShrinksUntilItFitsAndGrowsBack) {
    const Ref<Text> label = AddLabel(R"({"text": "Hi", "fontSize": 50, "minFontSize": 8, "alignment": "Right"})");
    const Bounds atFullSize = InkOf(0x80);
    EXPECT_NEAR(atFullSize.Max.x, 250.0f, 4.0f);

    for (const char* text : {"Unputdownable", "Drag a shape onto the board to fill a whole row or a whole column"}) {
        label->SetText(text);
        const Bounds ink = InkOf(0x80);
        const Bounds rectangle{{50.0f, 20.0f}, {250.0f, 80.0f}};
        EXPECT_TRUE(rectangle.Contains(ink.Min) && rectangle.Contains(ink.Max)) << text;
        EXPECT_GT(ink.Size().x, 160.0f) << text;
    }
    label->SetText("Hi");
    EXPECT_EQ(InkOf(0x80), atFullSize);
}

}  // namespace
}  // namespace Nalvo::Engine
