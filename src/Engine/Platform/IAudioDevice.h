#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace Nalvo::Engine {

inline constexpr int SamplesPerSecond = 44100;

/// One channel of 16-bit sound at `SamplesPerSecond`.
using Samples = std::vector<std::int16_t>;

/// Something to play. Its samples are asked for only when a real device is about to sound them.
class ISound {
public:
    virtual ~ISound() = default;

    virtual std::string SoundName() const = 0;

    /// Returns at once, though the samples may still be in the making.
    virtual std::shared_future<Samples> GetSamples() const = 0;
};

/// Plays one sound at a time, and falls silent when it is destroyed. It must not outlive its device.
class IAudioChannel {
public:
    virtual ~IAudioChannel() = default;

    /// Starts a sound, cutting off the one before.
    virtual void Play(const ISound& sound, bool isLooping) = 0;

    /// From 0 to 1, and 1 at first. It applies at once, also to a sound under way.
    virtual void SetVolume(float volume) = 0;
};

/// The loudspeaker. Where there is none, its channels are silent.
class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;

    virtual std::unique_ptr<IAudioChannel> OpenChannel() = 0;
};

}  // namespace Nalvo::Engine
