#pragma once

#include <memory>

#include "Engine/Platform/IAudioDevice.h"
#include "Engine/Scene/Component.h"

namespace Nalvo::Engine {

class Sound;

/// One channel of the loudspeaker. It plays one sound at a time, and falls silent when it is destroyed.
class AudioSource final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Starts a sound, cutting off the one before.
    void Play(const Sound& sound);

    float Volume() const { return m_volume; }
    void SetVolume(float volume);

private:
    void Awake() override;
    void OnDestroy() override { m_channel.reset(); }

    Ref<Sound> m_playOnAwake;  ///< may be absent
    bool m_loop = false;
    float m_volume = 1.0f;

    std::unique_ptr<IAudioChannel> m_channel;
};

}  // namespace Nalvo::Engine
