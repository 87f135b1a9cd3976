#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "Engine/Platform/IAudioDevice.h"

namespace Nalvo::Engine {

/// The machine's loudspeaker, opened when the first channel is. Where there is none the game plays in silence. It
/// mixes the channels itself, on SDL's audio thread: each sound is made by the game, so it needs no decoders.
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

    /// What a channel sounds, as the audio thread reads it. Change it only while the device is locked.
    struct Playing {
        ISampleStream* Stream = nullptr;  ///< for a loop that is made as it plays; or the samples:
        const std::int16_t* Samples = nullptr;
        std::size_t Length = 0;  ///< samples; 0 while silent
        std::size_t Place = 0;
        bool IsLooping = false;
        int Volume = 0;  ///< from 0 to `FullVolume`
    };

    static constexpr int FullVolume = 128;

    /// Adds the channels to a buffer of silence, each scaled by its volume and then by the master volume, with SDL's
    /// own mixing, which clips the sum. Their places move on; a sound that ends falls silent, and a loop starts over.
    /// A stream is read even at volume 0, so that it keeps its place.
    static void Mix(std::vector<Playing>& channels, int masterVolume, std::int16_t* buffer, std::size_t length);

private:
    class Channel;
    class Lock;

    bool TryOpen();
    static void FillBuffer(void* device, std::uint8_t* buffer, int byteCount);

    std::optional<bool> m_isOpen;  ///< none until it has been tried
    std::uint32_t m_device = 0;
    std::vector<Channel*> m_channels;  ///< by number; null for a number that is free
    std::vector<Playing> m_playing;    ///< by the same numbers, read by the audio thread
    int m_masterVolume = FullVolume;
};

}  // namespace Nalvo::Engine
