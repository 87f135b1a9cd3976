/*
 * Maps popup types to templates and builds popups from them. Validate makes sure that each
 * template given has a Popup on its root, which is where CreatePopup looks for it.
 */
#include "Puzzle/Popup/PopupContainer.h"

#include <algorithm>
#include <stdexcept>

#include "Engine/Core/Format.h"
#include "Engine/Scene/Fields.h"
#include "Engine/Scene/World.h"
#include "Puzzle/Popup/Popup.h"

namespace Nalvo::Puzzle::Popup {

void PopupContainer::PopupAsset::Describe(Engine::Fields& fields) {
    fields("popupType", m_popupType);
    fields("popupTemplate", m_popupTemplate);
}

void PopupContainer::Describe(Engine::Fields& fields) {
    fields("popupAssets", m_popupAssets);
}

void PopupContainer::Validate() const {
    for (const PopupAsset& row : m_popupAssets) {
        // A row without a template is allowed; CreatePopup then returns none for that type.
        if (!row.m_popupTemplate || row.m_popupTemplate->Root().GetComponent<Popup>()) continue;
        throw std::invalid_argument(Format("the template of {0} has no Popup on its root", row.m_popupType));
    }
}

Ref<Popup> PopupContainer::CreatePopup(PopupType popupType, const Ref<Engine::SceneObject>& container) const {
    // The first match decides, even if it has no template and a later row of the same type has
    // one.
    const auto row = std::ranges::find(m_popupAssets, popupType, &PopupAsset::m_popupType);
    if (row == m_popupAssets.end() || !row->m_popupTemplate) return nullptr;
    return Engine::Instantiate(row->m_popupTemplate, container)->GetComponent<Popup>();
}

}  // namespace Nalvo::Puzzle::Popup
