#include "Puzzle/Popup/PopupContainer.h"

#include <algorithm>
#include <stdexcept>

#include "Engine/Core/Format.h"
#include "Engine/Scene/Fields.h"
#include "Engine/Scene/World.h"
#include "Puzzle/Popup/Popup.h"

namespace Nalvo::Puzzle::Popup {

void PopupContainer::PopupAsset::Describe(Engine::Fields& fields) {
    fields("popupType", Type);
    fields("popupTemplate", Template);
}

void PopupContainer::Describe(Engine::Fields& fields) {
    fields("popupAssets", m_popupAssets);
}

void PopupContainer::Validate() const {
    for (const PopupAsset& row : m_popupAssets) {
        if (!row.Template || row.Template->Root().GetComponent<Popup>()) continue;
        throw std::invalid_argument(Format("the template of {0} has no Popup on its root", row.Type));
    }
}

Ref<Popup> PopupContainer::CreatePopup(PopupType popupType, const Ref<Engine::SceneObject>& container) const {
    const auto row = std::ranges::find(m_popupAssets, popupType, &PopupAsset::Type);
    if (row == m_popupAssets.end() || !row->Template) return nullptr;
    return Engine::Instantiate(row->Template, container)->GetComponent<Popup>();
}

}  // namespace Nalvo::Puzzle::Popup
