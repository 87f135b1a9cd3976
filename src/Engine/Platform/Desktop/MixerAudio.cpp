/*
 * Opens one SDL audio device on demand and mixes every channel's sound in its callback. A channel
 * on the game's side and its entry in m_playing share a number; the game fills in the entry, and
 * the audio thread reads it and moves its place on. Each change to that shared state is made under
 * Lock, while m_channels belongs to the game's side alone. A sound whose samples are not made yet
 * waits in its channel until StartReadySounds finds them finished.
 */
#include "Engine/Platform/Desktop/MixerAudio.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>

#include <SDL.h>

#include "Engine/Core/Log.h"
#include "Engine/Core/Numbers.h"

namespace Nalvo::Engine {

namespace {

/// About 23 ms: short enough to answer a tap, and long enough not to crackle on a busy machine.
constexpr int SamplesPerBuffer = 1024;

class SilentChannel final : public IAudioChannel {
public:
    void Play(const ISound&, bool) override {}
    void SetVolume(float) override {}
};

}  // namespace

/// Keeps the audio thread out of the channels while it lives.
class MixerAudio::Lock {
public:
    /// Before the device is open, there is no thread to keep out.
    explicit Lock(const MixerAudio& audio) : m_device(audio.m_device) {
        if (m_device != 0) SDL_LockAudioDevice(m_device);
    }
    // A copy would unlock the device a second time.
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
    ~Lock() {
        if (m_device != 0) SDL_UnlockAudioDevice(m_device);
    }

private:
    SDL_AudioDeviceID m_device;
};

class MixerAudio::Channel final : public IAudioChannel {
public:
    // The number's entry must already exist in m_playing. It starts at volume 0, so full volume is
    // set here.
    Channel(MixerAudio& device, int number) : m_device(device), m_number(number) {
        m_device.m_channels[m_number] = this;
        SetVolume(1.0f);
    }

    // The entry is cleared before the members go, since the audio thread may be reading the
    // samples or stream they own. The channel uses the device here, so it must not outlive it.
    ~Channel() override {
        const Lock lock(m_device);
        State() = {};
        m_device.m_channels[m_number] = nullptr;
    }

    void Play(const ISound& sound, bool isLooping) override {
        // The audio thread reads the samples in place, so it lets go of them before they are replaced.
        {
            const Lock lock(m_device);
            State() = {.Volume = State().Volume};
        }
        // Only a loop asks for a stream; where that gives null, the finished samples are used
        // instead.
        m_stream = isLooping ? sound.StreamLoop() : nullptr;
        m_samples = m_stream ? std::shared_future<Samples>() : sound.GetSamples();
        m_isLooping = isLooping;
        m_isWaiting = true;
        StartIfReady();
    }

    // Never blocks: while the stream or samples are unfinished it returns, still waiting, and the
    // next call tries again. Once started, further calls do nothing.
    void StartIfReady() {
        if (!m_isWaiting) return;
        if (m_stream) {
            if (!m_stream->IsReady()) return;
            m_isWaiting = false;
            const Lock lock(m_device);
            State() = {.Stream = m_stream.get(), .Volume = State().Volume};
            return;
        }
        if (m_samples.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
        m_isWaiting = false;
        // The reference points into the result shared by m_samples, which keeps the data alive for
        // as long as the audio thread has its address.
        const Samples& samples = m_samples.get();
        if (samples.empty()) return;
        const Lock lock(m_device);
        State() = {
            .Samples = samples.data(), .Length = samples.size(), .IsLooping = m_isLooping, .Volume = State().Volume};
    }

    void SetVolume(float volume) override {
        const Lock lock(m_device);
        // Scales to SDL's whole-number range: 0.5 becomes 64, and anything above 1 becomes 128.
        State().Volume = RoundHalfToEven(Clamp01(volume) * FullVolume);
    }

private:
    // Looked up each time, because opening another channel can move the entries in memory.
    MixerAudio::Playing& State() { return m_device.m_playing[m_number]; }

    MixerAudio& m_device;
    int m_number;
    std::shared_future<Samples> m_samples;
    std::unique_ptr<ISampleStream> m_stream;  ///< in place of the samples, for a loop that is made as it plays
    bool m_isLooping = false;
    bool m_isWaiting = false;  ///< for its samples
};

// Closing the device ends the callback before the vectors it reads are destroyed. A device never
// tried and one that failed to open both leave nothing to undo.
MixerAudio::~MixerAudio() {
    if (m_isOpen != true) return;
    SDL_CloseAudioDevice(m_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The first call tries the device and its answer is kept, so a failure is not tried again and
// later channels are silent too.
std::unique_ptr<IAudioChannel> MixerAudio::OpenChannel() {
    if (!m_isOpen) m_isOpen = TryOpen();
    if (!*m_isOpen) return std::make_unique<SilentChannel>();

    const auto number = static_cast<int>(std::find(m_channels.begin(), m_channels.end(), nullptr) - m_channels.begin());
    if (number == std::ssize(m_channels)) {
        // Growing m_playing may move it while the callback walks through it, hence the lock. A
        // reused number needs no growth.
        const Lock lock(*this);
        m_channels.push_back(nullptr);
        m_playing.emplace_back();
    }
    return std::make_unique<Channel>(*this, number);
}

bool MixerAudio::TryOpen() {
    // Without a sound card only a sound server can play, and asking ALSA would fill the terminal with its complaints.
    if (std::error_code ignored; !std::filesystem::exists("/dev/snd", ignored)) {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "pulseaudio");
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info("Playing without sound: {0}", SDL_GetError());
        return false;
    }
    // The device's own format may differ; SDL then converts what this one mixes.
    const SDL_AudioSpec wanted{.freq = SamplesPerSecond,
                               .format = AUDIO_S16SYS,
                               .channels = 1,
                               .samples = SamplesPerBuffer,
                               .callback = &MixerAudio::FillBuffer,
                               .userdata = this};
    m_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (m_device == 0) {
        Log::Info("Playing without sound: {0}", SDL_GetError());
        // Undoes the successful start above, as the destructor does so only for a device that
        // opened.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // SDL opens a device paused; the callback runs from here on.
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

void MixerAudio::FillBuffer(void* device, std::uint8_t* buffer, int byteCount) {
    auto& audio = *static_cast<MixerAudio*>(device);
    Mix(audio.m_playing, audio.m_masterVolume, reinterpret_cast<std::int16_t*>(buffer),
        static_cast<std::size_t>(byteCount) / sizeof(std::int16_t));
}

void MixerAudio::Mix(std::vector<Playing>& channels, int masterVolume, std::int16_t* buffer, std::size_t length) {
    // The mixing below adds to what the buffer holds, so it has to start at zero.
    std::memset(buffer, 0, length * sizeof(std::int16_t));
    const auto mixInto = [buffer](std::size_t at, const std::int16_t* samples, std::size_t count, int volume) {
        SDL_MixAudioFormat(reinterpret_cast<Uint8*>(buffer + at), reinterpret_cast<const Uint8*>(samples), AUDIO_S16SYS,
                           static_cast<Uint32>(count * sizeof(std::int16_t)), volume);
    };
    for (Playing& channel : channels) {
        const int volume = masterVolume * channel.Volume / FullVolume;
        if (channel.Stream) {
            std::array<std::int16_t, 256> made;
            // Reads in pieces that fit the array on the stack: a length of 600 is made as 256, 256
            // and 88.
            for (std::size_t at = 0; at < length; at += made.size()) {
                const std::size_t count = std::min(made.size(), length - at);
                channel.Stream->Read(std::span(made).first(count));
                mixInto(at, made.data(), count, volume);
            }
        }
        // Each turn copies up to the end of the sound or of the buffer, whichever is nearer. A
        // loop of 300 samples at place 200 fills a buffer of 512 with 100, 300 and 112, and stays
        // at place 112. A sound that ends is reset to length 0, which also stops this loop and
        // leaves the rest silent.
        for (std::size_t at = 0; channel.Length > 0 && at < length;) {
            const std::size_t count = std::min(channel.Length - channel.Place, length - at);
            mixInto(at, channel.Samples + channel.Place, count, volume);
            at += count;
            channel.Place += count;
            if (channel.Place < channel.Length) continue;
            if (channel.IsLooping) {
                channel.Place = 0;
            } else {
                channel = {.Volume = channel.Volume};
            }
        }
    }
}

void MixerAudio::StartReadySounds() {
    for (Channel* const channel : m_channels) {
        if (channel) channel->StartIfReady();
    }
}

void MixerAudio::SetSilenced(bool isSilenced) {
    // Also before the device is open, which then opens silenced.
    const Lock lock(*this);
    // Only the master volume changes, so sounds go on moving through their samples while silenced.
    m_masterVolume = isSilenced ? 0 : FullVolume;
}

}  // namespace Nalvo::Engine
