#include "Engine/Platform/Desktop/MixerAudio.h"

#include <algorithm>
#include <filesystem>

#include <SDL.h>
#include <SDL_mixer.h>

#include "Engine/Core/Log.h"
#include "Engine/Core/Numbers.h"

namespace Nalvo::Engine {

namespace {

/// About 23 ms: short enough to answer a tap, and long enough not to crackle on a busy machine.
constexpr int SamplesPerBuffer = 1024;

bool TryOpenDevice() {
    // Without a sound card only a sound server can play, and asking ALSA would fill the terminal with its complaints.
    if (std::error_code ignored; !std::filesystem::exists("/dev/snd", ignored)) {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "pulseaudio");
    }
    if (Mix_OpenAudioDevice(SamplesPerSecond, AUDIO_S16SYS, 1, SamplesPerBuffer, nullptr, 0) == 0) return true;
    Log::Info("Playing without sound: {0}", Mix_GetError());
    return false;
}

class SilentChannel final : public IAudioChannel {
public:
    void Play(const ISound&, bool) override {}
    void SetVolume(float) override {}
};

}  // namespace

class MixerAudio::Channel final : public IAudioChannel {
public:
    Channel(MixerAudio& device, int number) : m_device(device), m_number(number) {
        m_device.m_channels[m_number] = this;
        SetVolume(1.0f);
    }

    ~Channel() override {
        Mix_HaltChannel(m_number);
        m_device.m_channels[m_number] = nullptr;
    }

    void Play(const ISound& sound, bool isLooping) override {
        // The mixer's thread reads the samples in place, so it lets go of them before they are replaced.
        Mix_HaltChannel(m_number);
        m_samples = sound.GetSamples();
        m_isLooping = isLooping;
        m_isWaiting = true;
        StartIfReady();
    }

    void StartIfReady() {
        if (!m_isWaiting || m_samples.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
        m_isWaiting = false;
        const Samples& samples = m_samples.get();
        if (samples.empty()) return;
        m_chunk.abuf = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(samples.data()));
        m_chunk.alen = static_cast<Uint32>(samples.size() * sizeof(std::int16_t));
        Mix_PlayChannel(m_number, &m_chunk, m_isLooping ? -1 : 0);
    }

    void SetVolume(float volume) override { Mix_Volume(m_number, RoundHalfToEven(Clamp01(volume) * MIX_MAX_VOLUME)); }

private:
    MixerAudio& m_device;
    int m_number;
    std::shared_future<Samples> m_samples;
    bool m_isLooping = false;
    bool m_isWaiting = false;  ///< for its samples
    Mix_Chunk m_chunk{.volume = MIX_MAX_VOLUME};
};

MixerAudio::~MixerAudio() {
    if (m_isOpen == true) Mix_CloseAudio();
}

std::unique_ptr<IAudioChannel> MixerAudio::OpenChannel() {
    if (!m_isOpen) m_isOpen = TryOpenDevice();
    if (!*m_isOpen) return std::make_unique<SilentChannel>();

    const auto number = static_cast<int>(std::find(m_channels.begin(), m_channels.end(), nullptr) - m_channels.begin());
    if (number == std::ssize(m_channels)) m_channels.resize(Mix_AllocateChannels(number + 1));
    return std::make_unique<Channel>(*this, number);
}

void MixerAudio::StartReadySounds() {
    for (Channel* const channel : m_channels) {
        if (channel) channel->StartIfReady();
    }
}

void MixerAudio::SetSilenced(bool isSilenced) {
    Mix_MasterVolume(isSilenced ? 0 : MIX_MAX_VOLUME);
}

}  // namespace Nalvo::Engine
