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

    /// Starts the sounds that were asked for before their samples were made. Call it every frame.
    void StartReadySounds();

    /// Silences everything, whatever the volumes of the channels.
    void SetSilenced(bool isSilenced);

private:
    class Channel;

    std::optional<bool> m_isOpen;      ///< none until it has been tried
    std::vector<Channel*> m_channels;  ///< by the mixer's number for each; null for a number that is free
};

}  // namespace Nalvo::Engine
