/*
 * Asks the gates on its own object before it has the handler create the popup. The gates are
 * collected and the back key is connected on enabling, so a disabled opener does not react to that
 * key.
 */
#include "Puzzle/Popup/PopupOpener.h"

#include <algorithm>

#include "Engine/Scene/Fields.h"
#include "Puzzle/Popup/PopupHandler.h"

namespace Nalvo::Puzzle::Popup {

void PopupOpener::Describe(Engine::Fields& fields) {
    fields("popupType", m_popupType);
    fields("openWithBackButton", m_openWithBackButton);
    fields.Operation("OpenPopup", &PopupOpener::OpenPopup);
}

void PopupOpener::OpenPopup() {
    const auto allows = [](const Ref<IPopupOpenerGate>& gate) { return gate->CanOpen(); };
    // With no gates this holds, and the popup opens.
    if (std::ranges::all_of(m_popupOpenerGates, allows)) PopupHandler::Instance()->Create(m_popupType);
}

void PopupOpener::OnEnable() {
    // A gate added later is not asked until the opener is enabled again.
    m_popupOpenerGates = Owner().GetComponents<IPopupOpenerGate>();
    Signals::Connect<Utils::BackButtonPressedSignal>({this, &PopupOpener::OnBackButtonPressed});
}

void PopupOpener::OnDisable() {
    Signals::Disconnect<Utils::BackButtonPressedSignal>({this, &PopupOpener::OnBackButtonPressed});
}

void PopupOpener::OnBackButtonPressed(const Utils::BackButtonPressedSignal&) {
    if (m_openWithBackButton && PopupHandler::Instance()->Peek().Type == PopupType::Empty) OpenPopup();
}

}  // namespace Nalvo::Puzzle::Popup
