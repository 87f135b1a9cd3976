#pragma once

#include <optional>
#include <vector>

#include "Engine/Platform/IAudioDevice.h"

namespace Nalvo::Engine {

/// The machine's loudspeaker, opened when the first channel is. Where there is none the game plays in silence.
class MixerAudio final : public IAudioDevice {
public:
    MixerAudio() = default;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;
    ~MixerAudio() override;

    std::unique_ptr<IAudioChannel> OpenChannel() override;

    /// Silences everything, whatever the volumes of the channels.
    void SetSilenced(bool isSilenced);

private:
    class Channel;

    std::optional<bool> m_isOpen;  ///< none until it has been tried
    std::vector<bool> m_isTaken;   ///< by the mixer's number for a channel
};

}  // namespace Nalvo::Engine
