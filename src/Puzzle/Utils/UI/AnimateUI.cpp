/*
 * Sets the object's scale on each update from a sine of the time, added to the scale that Awake
 * recorded.
 */
#include "Puzzle/Utils/UI/AnimateUI.h"

#include <cmath>

#include "Engine/Core/Time.h"
#include "Engine/Scene/Fields.h"
#include "Engine/Scene/RectTransform.h"

namespace Nalvo::PuzzleCore::Utils::UI {

void AnimateUI::Describe(Engine::Fields& fields) {
    fields("animateScale", m_animateScale);
    fields("speed", m_speed);
}

void AnimateUI::Awake() {
    m_rtf = Owner().Rect();
    m_originalScale = Owner().LocalScale();
}

void AnimateUI::Update() {
    // The sine's range of -1 to 1 becomes 0 to 1. Growth is added, not multiplied: at 0.2, an
    // original x of 2 swings between 2 and 2.2.
    const auto pulse = static_cast<float>((std::sin(Time::Now() * m_speed) + 1.0) / 2.0);
    m_currentScale = pulse;
    const float growth = pulse * m_animateScale;
    Owner().SetLocalScale(m_originalScale + glm::vec3(growth, growth, 0.0f));
}

}  // namespace Nalvo::PuzzleCore::Utils::UI
