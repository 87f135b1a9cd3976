#pragma once

#include <string>
#include <vector>

#include "Engine/Platform/HapticsDevice.h"
#include "Engine/Platform/IAudioDevice.h"
#include "Engine/Platform/IDisplay.h"
#include "Engine/Platform/Software/SoftwareGraphics.h"

namespace Nalvo::Engine {

/// A screen that nobody sees. It remembers what it is told.
class HeadlessDisplay final : public IDisplay {
public:
    explicit HeadlessDisplay(glm::ivec2 size) { Resize(size, {{0.0f, 0.0f}, size}); }

    void Resize(glm::ivec2 size, const Bounds& safeArea);

    glm::ivec2 Size() const override { return m_size; }
    Bounds SafeArea() const override { return m_safeArea; }
    IGraphicsDevice& Graphics() override { return m_graphics; }
    void SetSleepAllowed(bool) override {}
    void SetTargetFrameRate(int framesPerSecond) override { m_targetFrameRate = framesPerSecond; }
    void SetIcon(const Bitmap&) override {}
    void SetTextInputActive(bool) override {}

    int TargetFrameRate() const { return m_targetFrameRate; }

private:
    glm::ivec2 m_size{1};
    Bounds m_safeArea;
    SoftwareGraphics m_graphics;
    int m_targetFrameRate = 0;
};

/// Notes the sounds that would have been heard.
class RecordingAudio final : public IAudioDevice {
public:
    struct PlayedSound {
        std::string Name;
        float Volume = 1.0f;  ///< when it started
        int Channel = 0;      ///< counted in the order in which the channels were opened
        bool IsLooping = false;
    };

    std::unique_ptr<IAudioChannel> OpenChannel() override;

    /// Oldest first. A reader may empty it.
    std::vector<PlayedSound>& Played() { return m_played; }

    float VolumeOf(int channel) const { return m_volumes.at(channel); }

private:
    class Channel;

    std::vector<PlayedSound> m_played;
    std::vector<float> m_volumes;
};

/// Notes the vibrations that a phone with a good motor would have made.
class RecordingHaptics final : public HapticsDevice {
public:
    HapticsCapabilities Capabilities() override { return m_capabilities; }
    void SetCapabilities(const HapticsCapabilities& capabilities) { m_capabilities = capabilities; }

    void Stop() override {}

    /// Oldest first. A reader may empty it.
    std::vector<Vibration>& Played() { return m_played; }

private:
    void Start(const Vibration& vibration) override { m_played.push_back(vibration); }

    HapticsCapabilities m_capabilities{true, true, true, true};
    std::vector<Vibration> m_played;
};

}  // namespace Nalvo::Engine
