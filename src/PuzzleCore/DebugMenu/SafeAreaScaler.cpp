/*
 * Measures the strips of screen outside the safe area and sets them as the document's insets, on
 * request or, if so configured, on enabling.
 */
#include "PuzzleCore/DebugMenu/SafeAreaScaler.h"

#include "Engine/Platform/Platform.h"
#include "Engine/Scene/Fields.h"
#include "Engine/UI/Documents/UIDocument.h"

namespace Nalvo::PuzzleCore::DebugMenu {

void SafeAreaScaler::Describe(Engine::Fields& fields) {
    fields("updateOnEnable", m_updateOnEnable);
    fields.Required("uiDocument", m_uiDocument);
}

void SafeAreaScaler::UpdateSafeArea() const {
    const Engine::IDisplay& display = Engine::Platform::Current().Display();
    const Engine::Bounds safeArea = display.SafeArea();
    // What lies past the area's upper corner: a height of 2400 pixels with a maximum y of 2300
    // leaves 100, which makes a top inset of 50 at 0.5 units per pixel.
    const glm::vec2 beyond = glm::vec2(display.Size()) - safeArea.Max;
    const float factor = m_uiDocument->UnitsPerPixel();
    m_uiDocument->SetInsets(
        {.Left = safeArea.Min.x, .Bottom = factor * safeArea.Min.y, .Right = beyond.x, .Top = factor * beyond.y});
}

void SafeAreaScaler::OnEnable() {
    if (m_updateOnEnable) UpdateSafeArea();
}

}  // namespace Nalvo::PuzzleCore::DebugMenu
