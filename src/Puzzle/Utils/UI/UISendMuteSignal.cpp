/*
 * Sends a mute signal for the configured name and rewrites the label from the state of that mute.
 */
#include "Puzzle/Utils/UI/UISendMuteSignal.h"

#include "Engine/Scene/Fields.h"
#include "Engine/UI/Text.h"
#include "Puzzle/Utils/Audio/AudioSignals.h"
#include "Puzzle/Utils/MuteSwitches.h"

namespace Nalvo::Puzzle::Utils::UI {

void UISendMuteSignal::Describe(Engine::Fields& fields) {
    fields("muteName", m_muteName);
    fields.Required("text", m_text);
    fields.Operation("SendMuteSignal", &UISendMuteSignal::SendMuteSignal);
}

void UISendMuteSignal::SendMuteSignal() {
    // Goes out before IsMuted is asked, so that the label can show the state after the press.
    Signals::Send(MuteSignal{m_muteName});
    m_text->SetText(m_muteName + (MuteSwitches::IsMuted(m_muteName) ? " ON" : " OFF"));
}

}  // namespace Nalvo::Puzzle::Utils::UI
