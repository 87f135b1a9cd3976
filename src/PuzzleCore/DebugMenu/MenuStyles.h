#pragma once

#include "Engine/UI/Documents/UIElement.h"

/// The sizes of the debug panel's controls.
namespace Nalvo::PuzzleCore::DebugMenu::MenuStyles {

inline constexpr Engine::UIStyle Button{.WidthPercent = 32.0f, .Height = 100.0f};
inline constexpr Engine::UIStyle Field{.WidthPercent = 96.0f, .Height = 50.0f};
inline constexpr Engine::UIStyle Slider{.WidthPercent = 96.0f, .Height = 70.0f};

}  // namespace Nalvo::PuzzleCore::DebugMenu::MenuStyles
