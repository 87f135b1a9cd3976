/*
 * Flips the player's haptics choice and shows an icon while it is muted. It calls Haptics directly
 * instead of sending a MuteSignal, and Refresh reads the stored choice back.
 */
#include "Puzzle/Utils/HapticsSettings.h"

#include "Engine/Scene/Fields.h"
#include "Puzzle/Utils/Haptics.h"

namespace Nalvo::Puzzle::Utils {

void HapticsSettings::Describe(Engine::Fields& fields) {
    fields.Required("hapticsDisabledIcon", m_hapticsDisabledIcon);
    fields.Operation("ToggleHaptics", &HapticsSettings::ToggleHaptics);
}

void HapticsSettings::ToggleHaptics() {
    Haptics::SetMuteHaptics(!Haptics::MuteHaptics());
    Refresh();
}

void HapticsSettings::Refresh() {
    m_hapticsDisabledIcon->SetActive(Haptics::MuteHaptics());
}

}  // namespace Nalvo::Puzzle::Utils
