#pragma once

#include "Engine/Core/EnumNames.h"
#include "Engine/Scene/Component.h"

namespace Nalvo::Engine {

/// Lines up the active children that have rectangles, left to right or top to bottom, about the middle of its own.
/// When they do not fit they are all scaled down until they do.
class LayoutGroup final : public Component {
public:
    enum class Direction { Horizontal, Vertical };

    /// Where the line lies when it is shorter than the rectangle.
    enum class Alignment { Start, Center, End };

    void Describe(Fields& fields) override;
    void Validate() const override;

    /// Happens by itself at the end of every frame; this is for code that needs the places sooner.
    void Arrange();

private:
    void Layout() override { Arrange(); }

    Direction m_direction = Direction::Horizontal;
    Alignment m_alignment = Alignment::Center;
    float m_spacing = 0.0f;
};
NALVO_ENUM_NAMES(LayoutGroup::Direction, Horizontal, Vertical)
NALVO_ENUM_NAMES(LayoutGroup::Alignment, Start, Center, End)

}  // namespace Nalvo::Engine
