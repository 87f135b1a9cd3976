/*
 * Reports the player's choice to listeners and takes the popup off the handler's stack exactly
 * once, whichever way it ends. Close reports first and then calls Destroy, which marks the popup
 * closed, leaves the stack and destroys the object.
 */
#include "Puzzle/Popup/Popup.h"

#include "Engine/Scene/Fields.h"
#include "Engine/Scene/World.h"
#include "Puzzle/Popup/PopupHandler.h"

namespace Nalvo::Puzzle::Popup {

void Popup::Describe(Engine::Fields& fields) {
    fields("canBeClosedWithBackButton", m_canBeClosedWithBackButton);
    fields.Operation("PassPlayerInput", &Popup::PassPlayerInput);
    fields.Operation("Close", &Popup::Close);
}

void Popup::PassPlayerInput(const std::string& input) {
    OnPlayerInput(input);
}

void Popup::Close() {
    PassPlayerInput(std::string(PopupInput::Close));
    Destroy();
}

void Popup::Destroy() {
    if (m_isClosed) return;
    m_isClosed = true;
    LeaveStack();
    Engine::Destroy(&Owner());
}

void Popup::Awake() {
    Signals::Connect<Utils::BackButtonPressedSignal>({this, &Popup::OnBackButtonPressed});
}

void Popup::OnDestroy() {
    // Covers a popup that something else destroyed, whose entry would otherwise stay on the stack.
    if (!m_isClosed) LeaveStack();
}

void Popup::OnBackButtonPressed(const Utils::BackButtonPressedSignal&) {
    const Ref<PopupHandler> handler = PopupHandler::Instance();
    if (m_canBeClosedWithBackButton && handler && handler->Peek().Instance == this) Close();
}

void Popup::LeaveStack() {
    // The handler may already be gone, for instance during shutdown.
    if (const Ref<PopupHandler> handler = PopupHandler::Instance()) handler->Remove(*this);
}

}  // namespace Nalvo::Puzzle::Popup
