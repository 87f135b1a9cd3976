#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Nalvo::Engine {

inline constexpr int SamplesPerSecond = 44100;

/// One channel of 16-bit sound at `SamplesPerSecond`.
using Samples = std::vector<std::int16_t>;

/// A sound's samples, made as they are played.
class ISampleStream {
public:
    virtual ~ISampleStream() = default;

    /// Whether it can be read: what it needs may still be in the making. Ask on the thread that made it.
    virtual bool IsReady() = 0;

    /// The next samples, once it is ready, on any one thread at a time. A loop goes on from its start after its end.
    virtual void Read(std::span<std::int16_t> samples) = 0;
};

/// Something to play. Its samples are asked for only when a real device is about to sound them.
class ISound {
public:
    virtual ~ISound() = default;

    virtual std::string SoundName() const = 0;

    /// Returns at once, though the samples may still be in the making.
    virtual std::shared_future<Samples> GetSamples() const = 0;

    /// A long loop is made as it plays rather than kept whole: this gives the same samples as `GetSamples`, round and
    /// round from the start. It returns at once, and null for a sound that is played from its samples.
    virtual std::unique_ptr<ISampleStream> StreamLoop() const { return nullptr; }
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
