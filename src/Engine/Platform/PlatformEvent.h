#pragma once

#include <string>
#include <variant>

#include <glm/glm.hpp>

#include "Engine/Core/EnumNames.h"

namespace Nalvo::Engine {

/// The pointer id of the mouse. Fingers count from 0.
inline constexpr int MousePointerId = -1;

enum class PointerPhase { Down, Move, Up };

/// A finger or the mouse's left button. The mouse also moves while it is up.
struct PointerInput {
    PointerPhase Phase = PointerPhase::Move;
    glm::vec2 Position{0.0f};  ///< in pixels from the bottom left of the screen
    int PointerId = MousePointerId;
};

struct WheelInput {
    glm::vec2 Notches{0.0f};  ///< positive to the right and away from the player
};

/// The keys that the game tells apart. A phone's back key arrives as `Escape`.
enum class Key { Escape, Enter, Tab, Backspace, Delete, Left, Right, Up, Down, Home, End, Backquote, F1, F2, R };

struct KeyInput {
    Key Code = Key::Escape;
    bool IsDown = true;
    bool IsRepeat = false;
};

/// Typed characters, in UTF-8. They arrive only while the display's text input is on.
struct TextInput {
    std::string Text;
};

/// The app has left the screen, or has come back to it.
struct PauseChanged {
    bool IsPaused = false;
};

struct FocusChanged {
    bool HasFocus = true;
};

struct LowMemory {};

/// How much of the device's memory is taken.
enum class MemoryUsage { Low, Medium, High, Critical };
NALVO_ENUM_NAMES(MemoryUsage, Low, Medium, High, Critical)

struct MemoryUsageChanged {
    MemoryUsage Usage = MemoryUsage::Low;
};

/// The display has a new size or safe area, which it already reports.
struct ScreenResized {};

/// The game has been asked to quit or to restart, by itself or by the system.
struct QuitRequested {};

/// The player has closed the window, which the game may answer with a question before it quits.
struct CloseRequested {};

using PlatformEvent = std::variant<PointerInput, WheelInput, KeyInput, TextInput, PauseChanged, FocusChanged, LowMemory,
                                   MemoryUsageChanged, ScreenResized, QuitRequested, CloseRequested>;

}  // namespace Nalvo::Engine
