#pragma once

namespace Nalvo::Puzzle::Popup {

/// Lets a component veto the PopupOpener on its object.
class IPopupOpenerGate {
public:
    virtual ~IPopupOpenerGate() = default;

    virtual bool CanOpen() const = 0;
};

}  // namespace Nalvo::Puzzle::Popup
