#pragma once

#include <vector>

#include "Engine/Tasks/Task.h"
#include "Puzzle/Popup/Popup.h"
#include "Puzzle/Popup/PopupType.h"
#include "Puzzle/Utils/Audio/ClosePopupsSignal.h"
#include "Puzzle/Utils/PersistentSingleton.h"

namespace Nalvo::Puzzle::Popup {

class PopupContainer;

/// Keeps the stack of open popups, and dims whatever is behind the top one.
class PopupHandler final : public Utils::PersistentSingleton<PopupHandler> {
public:
    struct Entry {
        PopupType Type = PopupType::Empty;
        Ref<Popup> Instance;
    };

    /// Opens a popup and completes once it has reported "close".
    static Task<> ShowPopupAsync(PopupType popupType);

    /// Completes in the frame update after the popup reports "close"; at once for no popup.
    static Task<> UntilClosedAsync(Ref<Popup> popup);

    void Describe(Engine::Fields& fields) override;

    /// Opens a popup on top of the others; none when the type has no template.
    Ref<Popup> Create(PopupType popupType);

    void Push(PopupType popupType, Ref<Popup> popup);

    /// The top entry, or an empty one.
    Entry Peek() const;
    void Pop();

    /// Takes a popup's own entry off the stack, wherever it is.
    void Remove(const Popup& popup);

    bool IsPopupOpen(PopupType popupType) const;

private:
    void AwakeAsInstance() override;

    void OnClosePopups(const ClosePopupsSignal& signal);
    void UpdateShade();

    Ref<PopupContainer> m_popupContainer;
    Ref<Engine::SceneObject> m_container;
    Ref<Engine::SceneObject> m_shade;  ///< may be absent

    std::vector<Entry> m_popups;  ///< the top one last
    int m_openPopups = 0;         ///< the entries after the latest push
};

}  // namespace Nalvo::Puzzle::Popup
