/*
 * Plays a configured vibration and then a configured sound whenever PlayFeedback is called, which
 * Describe also registers as a named operation.
 */
#include "Puzzle/Utils/UI/UIFeedback.h"

#include "Engine/Scene/Fields.h"
#include "Puzzle/Utils/Audio/AudioSignals.h"

namespace Nalvo::Puzzle::Utils::UI {

void UIFeedback::Describe(Engine::Fields& fields) {
    fields("hapticEffect", m_hapticEffect);
    fields("audioClipEvent", m_audioClipEvent);
    fields.Operation("PlayFeedback", &UIFeedback::PlayFeedback);
}

void UIFeedback::PlayFeedback() const {
    Haptics::Vibrate(m_hapticEffect);
    PlaySound(m_audioClipEvent);
}

}  // namespace Nalvo::Puzzle::Utils::UI
