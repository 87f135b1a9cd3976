#pragma once

#include <string_view>

#include "Engine/Core/Event.h"
#include "Engine/UI/Documents/DebugConsole.h"

namespace Nalvo::PuzzleCore::DebugMenu {

/// The game's options in the debug console.
class DebugUtilitiesOptions final : public Engine::Object, public Engine::IOptionsContainer {
public:
    Event<std::string_view> PropertyChanged;

    /// Hands the options to the console, unless it has them already.
    static void Create();

    /// Wipes all stored data and starts the game again.
    static void DeletePlayerPrefs();

    std::vector<Action> Actions() override { return {{"DeletePlayerPrefs", &DeletePlayerPrefs}}; }

    /// Stores an option's value, and tells whether that changed it.
    template <class T>
    bool SetField(T& field, T value, std::string_view propertyName) {
        if (field == value) return false;
        field = std::move(value);
        PropertyChanged(propertyName);
        return true;
    }

private:
    static inline Ref<DebugUtilitiesOptions> s_instance;
};

}  // namespace Nalvo::PuzzleCore::DebugMenu
