/*
 * Plays sounds through a channel that Awake opens. Until then Play does nothing, while SetVolume
 * keeps the volume for Awake to hand over.
 */
#include "Engine/Audio/AudioSource.h"

#include "Engine/Audio/Sound.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Scene/Fields.h"

namespace Nalvo::Engine {

void AudioSource::Describe(Fields& fields) {
    fields("playOnAwake", m_playOnAwake);
    fields("loop", m_loop);
    fields("volume", m_volume);
}

void AudioSource::Play(const Sound& sound) {
    if (m_channel) m_channel->Play(sound, m_loop);
}

void AudioSource::SetVolume(float volume) {
    m_volume = Clamp01(volume);
    if (m_channel) m_channel->SetVolume(m_volume);
}

void AudioSource::Awake() {
    m_channel = Platform::Current().Audio().OpenChannel();
    // Clamps the authored volume and sets it before the first sound starts.
    SetVolume(m_volume);
    if (m_playOnAwake) Play(*m_playOnAwake);
}

}  // namespace Nalvo::Engine
