#pragma once

#include <string>
#include <string_view>

#include "Engine/Scene/Component.h"
#include "Puzzle/Utils/AppSignals.h"

namespace Nalvo::Puzzle::Popup {

/// The inputs that popups report. Every popup reports Close; the others come from the buttons of its template.
namespace PopupInput {
inline constexpr std::string_view Close = "close";
inline constexpr std::string_view Collect = "collect";
inline constexpr std::string_view Purchase = "purchase";
inline constexpr std::string_view Quit = "quit";
inline constexpr std::string_view Replay = "replay";
}  // namespace PopupInput

/// A modal dialog, on the root of its template. It reports the player's choice as a short text.
class Popup final : public Engine::Component {
public:
    Event<const std::string&> OnPlayerInput;

    void Describe(Engine::Fields& fields) override;

    void PassPlayerInput(const std::string& input);

    /// Reports "close", then destroys the popup.
    void Close();

    /// Takes the popup off the stack and destroys it, without reporting anything.
    void Destroy();

private:
    void Awake() override;
    void OnDestroy() override;

    void OnBackButtonPressed(const Utils::BackButtonPressedSignal& signal);
    void LeaveStack();

    bool m_canBeClosedWithBackButton = true;
    bool m_isClosed = false;
};

}  // namespace Nalvo::Puzzle::Popup
