#pragma once

#include "Engine/Scene/Component.h"
#include "Puzzle/Utils/Audio/AudioClipEvent.h"
#include "Puzzle/Utils/Haptics.h"

namespace Nalvo::Puzzle::Utils::UI {

/// Answers a control with one vibration and one sound.
class UIFeedback final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;

    void PlayFeedback() const;

private:
    HapticsEffect m_hapticEffect = HapticsEffect::Selection;
    AudioClipEvent m_audioClipEvent = AudioClipEvent::Tap;
};

}  // namespace Nalvo::Puzzle::Utils::UI
