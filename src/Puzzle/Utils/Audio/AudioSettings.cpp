/*
 * Turns the two toggles into MuteSignals and shows the player's switches as icons. A toggle holds
 * no state of its own: Refresh reads the switch back from AudioController, so the icon shows the
 * stored choice.
 */
#include "Puzzle/Utils/Audio/AudioSettings.h"

#include "Engine/Scene/Fields.h"
#include "Puzzle/Utils/Audio/AudioController.h"

namespace Nalvo::Puzzle::Utils::Audio {

void AudioSettings::Describe(Engine::Fields& fields) {
    fields.Required("sfxDisabledIcon", m_sfxDisabledIcon);
    fields.Required("musicDisabledIcon", m_musicDisabledIcon);
    fields.Operation("ToggleSfx", &AudioSettings::ToggleSfx);
    fields.Operation("ToggleMusic", &AudioSettings::ToggleMusic);
}

void AudioSettings::ToggleSfx() {
    // Send runs the handlers before it returns, so the Refresh below reads the switch after they
    // have acted.
    Signals::Send(MuteSignal{MuteSignal::Sfx});
    Refresh();
}

void AudioSettings::ToggleMusic() {
    Signals::Send(MuteSignal{MuteSignal::Music});
    Refresh();
}

void AudioSettings::Refresh() {
    m_sfxDisabledIcon->SetActive(AudioController::MuteSfx());
    m_musicDisabledIcon->SetActive(AudioController::MuteMusic());
}

}  // namespace Nalvo::Puzzle::Utils::Audio
