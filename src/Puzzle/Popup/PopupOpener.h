#pragma once

#include <vector>

#include "Engine/Scene/Component.h"
#include "Puzzle/Popup/IPopupOpenerGate.h"
#include "Puzzle/Popup/PopupType.h"
#include "Puzzle/Utils/AppSignals.h"

namespace Nalvo::Puzzle::Popup {

/// Opens a popup for a button, and optionally for the back key while no popup is open.
class PopupOpener final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;

    /// Opens the popup, on top of any other, unless a gate refuses.
    void OpenPopup();

private:
    void OnEnable() override;
    void OnDisable() override;

    void OnBackButtonPressed(const Utils::BackButtonPressedSignal& signal);

    PopupType m_popupType = PopupType::Empty;
    bool m_openWithBackButton = false;

    std::vector<Ref<IPopupOpenerGate>> m_popupOpenerGates;
};

}  // namespace Nalvo::Puzzle::Popup
