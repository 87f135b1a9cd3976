/*
 * Keeps the open popups in a vector whose last entry is the top one, and moves the shade to match.
 * Create builds a popup through the container asset and pushes it. A closing popup calls Remove on
 * itself, so the stack shrinks without the handler watching for it. Each change to the stack ends
 * in UpdateShade.
 */
#include "Puzzle/Popup/PopupHandler.h"

#include <algorithm>
#include <memory>

#include "Engine/Scene/Fields.h"
#include "Puzzle/Popup/PopupContainer.h"

namespace Nalvo::Puzzle::Popup {

namespace {

void BringToFront(Engine::SceneObject& object) {
    object.SetSiblingIndex(object.Parent()->ChildCount() - 1);
}

}  // namespace

Task<> PopupHandler::ShowPopupAsync(PopupType popupType) {
    return UntilClosedAsync(Instance()->Create(popupType));
}

Task<> PopupHandler::UntilClosedAsync(Ref<Popup> popup) {
    if (!popup) co_return;
    // The flag is shared because the listener and this coroutine can end in either order.
    const auto isClosed = std::make_shared<bool>(false);
    // The |= keeps the flag set if another input follows "close".
    const auto noteClose = [isClosed](const std::string& input) { *isClosed |= input == PopupInput::Close; };
    popup->OnPlayerInput += {popup.Get(), noteClose};
    while (!*isClosed) co_await NextFrame();
}

void PopupHandler::Describe(Engine::Fields& fields) {
    fields.Required("popupContainer", m_popupContainer);
    fields.Required("container", m_container);
    fields("shade", m_shade);
}

Ref<Popup> PopupHandler::Create(PopupType popupType) {
    Ref<Popup> popup = m_popupContainer->CreatePopup(popupType, m_container);
    if (popup) Push(popupType, popup);
    return popup;
}

void PopupHandler::Push(PopupType popupType, Ref<Popup> popup) {
    m_popups.push_back({popupType, std::move(popup)});
    m_openPopups = static_cast<int>(m_popups.size());
    UpdateShade();
}

PopupHandler::Entry PopupHandler::Peek() const {
    return m_popups.empty() ? Entry() : m_popups.back();
}

void PopupHandler::Pop() {
    if (!m_popups.empty()) m_popups.pop_back();
    UpdateShade();
}

void PopupHandler::Remove(const Popup& popup) {
    const auto isOwnEntry = [&popup](const Entry& entry) { return entry.Instance.Get() == &popup; };
    // The search runs from the top down. With three entries and the middle one wanted,
    // entry.base() points at index 2 and std::next(entry).base() at index 1, the entry itself.
    const auto entry = std::find_if(m_popups.rbegin(), m_popups.rend(), isOwnEntry);
    if (entry != m_popups.rend()) m_popups.erase(std::next(entry).base());
    UpdateShade();
}

bool PopupHandler::IsPopupOpen(PopupType popupType) const {
    return std::ranges::find(m_popups, popupType, &Entry::Type) != m_popups.end();
}

void PopupHandler::AwakeAsInstance() {
    UpdateShade();
    Signals::Connect<ClosePopupsSignal>({this, &PopupHandler::OnClosePopups});
}

void PopupHandler::OnClosePopups(const ClosePopupsSignal&) {
    while (!m_popups.empty()) Peek().Instance->Close();
}

void PopupHandler::UpdateShade() {
    if (!m_shade || m_shade->IsBeingDestroyed()) return;
    m_shade->SetActive(!m_popups.empty());

    // Right under the top popup, the shade also dims the popups below it and keeps touches from them.
    if (const Ref<Popup> top = Peek().Instance; top && top->Owner().Parent() == m_shade->Parent()) {
        // The order matters: with the children shade, A, B and B on top, the first call gives A,
        // B, shade and the second A, shade, B.
        BringToFront(*m_shade);
        BringToFront(top->Owner());
    }
}

}  // namespace Nalvo::Puzzle::Popup
