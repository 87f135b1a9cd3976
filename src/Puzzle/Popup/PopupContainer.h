#pragma once

#include <vector>

#include "Engine/Scene/Template.h"
#include "Puzzle/Popup/PopupType.h"

namespace Nalvo::Puzzle::Popup {

class Popup;

/// The table of popup templates.
class PopupContainer final : public Engine::Asset {
public:
    void Describe(Engine::Fields& fields) override;
    void Validate() const override;

    /// A new popup under `container`, from the first row of that type; none when there is no such row or template.
    Ref<Popup> CreatePopup(PopupType popupType, const Ref<Engine::SceneObject>& container) const;

private:
    struct PopupAsset {
        void Describe(Engine::Fields& fields);

        PopupType m_popupType = PopupType::Empty;
        Ref<Engine::Template> m_popupTemplate;
    };

    std::vector<PopupAsset> m_popupAssets;
};

}  // namespace Nalvo::Puzzle::Popup
