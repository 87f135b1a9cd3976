/*
 * Keeps the screen's size and the sounds played in memory; channels write into lists that their
 * device owns, each under its own index.
 */
#include "Engine/Platform/Headless/HeadlessDevices.h"

#include "Engine/Core/Numbers.h"

namespace Nalvo::Engine {

void HeadlessDisplay::Resize(glm::ivec2 size, const Bounds& safeArea) {
    m_size = glm::max(size, 1);
    m_safeArea = safeArea;
}

class RecordingAudio::Channel final : public IAudioChannel {
public:
    Channel(RecordingAudio& device, int index) : m_device(device), m_index(index) {}

    void Play(const ISound& sound, bool isLooping) override {
        // Copies the volume of this moment, so a later `SetVolume` leaves the entry as it was.
        m_device.m_played.push_back({sound.SoundName(), m_device.VolumeOf(m_index), m_index, isLooping});
    }

    void SetVolume(float volume) override { m_device.m_volumes[m_index] = Clamp01(volume); }

private:
    RecordingAudio& m_device;
    int m_index;
};

std::unique_ptr<IAudioChannel> RecordingAudio::OpenChannel() {
    // Added before the index is taken from the count, so the first channel gets 0.
    m_volumes.push_back(1.0f);
    return std::make_unique<Channel>(*this, static_cast<int>(m_volumes.size()) - 1);
}

}  // namespace Nalvo::Engine
