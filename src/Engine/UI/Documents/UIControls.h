#pragma once

#include <optional>
#include <string>

#include "Engine/Core/Color.h"
#include "Engine/Core/Event.h"
#include "Engine/UI/Documents/UIElement.h"

namespace Nalvo::Engine {

/// A text, shown as it stands and wrapped to its width. The other controls are labels with something more.
class UILabel : public UIElement {
public:
    using UIElement::UIElement;

    const std::string& GetText() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    void SetColor(const Color& color) { m_color = color; }

protected:
    void Draw(UIPass& pass, glm::vec2 size) override;

    /// Draws the text as the caption of a row, and moves on to where the row's controls go. Gives the width left.
    float DrawCaption(glm::vec2 size);

private:
    std::string m_text;
    Color m_color;
};

/// Its text may hold `<color=green>` or `<color=red>`, up to `</color>`.
class UIButton final : public UILabel {
public:
    using UILabel::UILabel;

    Event<> OnClick;

    void Notify() override { OnClick(); }

private:
    void Draw(UIPass& pass, glm::vec2 size) override;
};

/// A captioned box to type a number into.
template <class Number>
class UINumberField : public UILabel {
public:
    using UILabel::UILabel;

    /// Raised for the user's changes, not for `SetValue`.
    Event<Number> OnValueChanged;

    Number Value() const { return m_value; }
    void SetValue(Number value) { m_value = value; }

    void Notify() override { OnValueChanged(m_value); }

protected:
    void Draw(UIPass& pass, glm::vec2 size) override;

    /// Draws the box, and gives what has just been typed into it if that is a finite number.
    std::optional<Number> DrawInput(float width) const;
    void Change(UIPass& pass, Number value);

private:
    Number m_value{};
};

using UIFloatField = UINumberField<float>;

/// A number field with a dragger. Until it is given a range, the dragger covers 0 to 100 and any number can be typed.
class UIIntSlider final : public UINumberField<int> {
public:
    using UINumberField::UINumberField;

    void SetRange(int lowest, int highest);

private:
    void Draw(UIPass& pass, glm::vec2 size) override;

    int m_lowest = 0;
    int m_highest = 100;
    bool m_hasRange = false;
};

}  // namespace Nalvo::Engine
