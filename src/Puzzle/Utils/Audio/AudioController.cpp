/*
 * Plays sound effects on a fixed ring of channels and moves the music volume gradually towards a
 * chosen level. Start loads the stored mute switches, creates the channels and only then connects
 * the signals, so the handlers find everything ready. Effects, music level and mute changes all
 * arrive as signals. Muting and pausing are kept in separate flags, and either one brings the
 * music to zero.
 */
#include "Puzzle/Utils/Audio/AudioController.h"

#include <algorithm>
#include <stdexcept>

#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/Sound.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Core/Time.h"
#include "Engine/Scene/Fields.h"
#include "Puzzle/Utils/MuteSwitches.h"

namespace Nalvo::Puzzle::Utils::Audio {

namespace {

// Used to reserve the list of played events. An event enters that list only if it is not there
// yet, so the list does not outgrow the space.
constexpr std::size_t EventCount = static_cast<std::size_t>(AudioClipEvent::OpenRewardChest) + 1;

/// Flips a stored switch, and tells whether it is now muted.
bool Flip(std::string_view muteName) {
    // Starts from the stored value, and the caller copies the result into its own flag, which
    // keeps the two in step.
    const bool isMuted = !MuteSwitches::IsMuted(muteName);
    MuteSwitches::SetMuted(muteName, isMuted);
    return isMuted;
}

}  // namespace

bool AudioController::MuteMusic() {
    return MuteSwitches::IsMuted(MuteSignal::Music);
}

bool AudioController::MuteSfx() {
    return MuteSwitches::IsMuted(MuteSignal::Sfx);
}

void AudioController::AudioClipEventData::Describe(Engine::Fields& fields) {
    fields("audioClipEvent", m_audioClipEvent);
    fields.Required("audioClip", m_audioClip);
}

void AudioController::VolumeLevels::Describe(Engine::Fields& fields) {
    fields("volumeLevel", VolumeLevel);
    fields("volume", Volume);
}

void AudioController::Describe(Engine::Fields& fields) {
    fields("audioClips", m_audioClips);
    fields("audioSourceBufferSize", m_audioSourceBufferSize);
    fields.Required("musicSource", m_musicSource);
    fields("musicVolumeLevels", m_musicVolumeLevels);
}

void AudioController::Validate() const {
    // TakeChannel needs at least one channel to return.
    if (m_audioSourceBufferSize >= 1) return;
    throw std::invalid_argument(Format("audioSourceBufferSize must be at least 1, not {0}", m_audioSourceBufferSize));
}

void AudioController::Pause(bool pause) {
    // Ending a pause leaves the mute flags alone, so muted music stays silent.
    m_paused = pause;
    SilenceOrRestoreEffects();
    SilenceOrRestoreMusic();
}

void AudioController::Start() {
    m_musicMuted = MuteMusic();
    m_sfxMuted = MuteSfx();
    // Comes after the mute flags are read, because the new channels get their volume from them.
    CreateChannels();
    m_playedAudioClipsInThisFrame.reserve(EventCount);
    m_currentMusicVolumeTarget = VolumeOf(VolumeLevel::Normal);
    m_musicSource->SetVolume(m_musicMuted ? 0.0f : m_currentMusicVolumeTarget);

    Signals::Connect<AudioSignal>({this, &AudioController::OnAudioSignal});
    Signals::Connect<MusicVolumeSignal>({this, &AudioController::OnMusicVolumeSignal});
    Signals::Connect<MuteSignal>({this, &AudioController::OnMuteSignal});
}

void AudioController::Update() {
    // Each frame closes a share of the gap equal to the frame's seconds: from 1.0 towards 0.5, a
    // frame of 0.02 seconds gives 0.99. The clamp keeps a frame longer than a second from
    // overshooting the target.
    const float eased = glm::mix(m_musicSource->Volume(), m_currentMusicVolumeTarget, Engine::Clamp01(Time::Delta()));
    m_musicSource->SetVolume(m_musicMuted || m_paused ? 0.0f : eased);
}

void AudioController::OnAudioSignal(const AudioSignal& signal) {
    auto& played = m_playedAudioClipsInThisFrame;
    // Repeated signals for an event give a single sound while it is on this list. It is listed
    // even if the table has no clip for it.
    if (std::ranges::find(played, signal.AudioClipEvent) != played.end()) return;
    played.push_back(signal.AudioClipEvent);

    const auto row = std::ranges::find(m_audioClips, signal.AudioClipEvent, &AudioClipEventData::m_audioClipEvent);
    if (row == m_audioClips.end()) return;
    Engine::AudioSource& channel = TakeChannel();
    // Set for every sound, since the channel still has the volume of its last use. A muted effect
    // is started all the same, at volume 0.
    channel.SetVolume(m_sfxMuted ? 0.0f : signal.Volume);
    channel.Play(*row->m_audioClip);
}

void AudioController::OnMusicVolumeSignal(const MusicVolumeSignal& signal) {
    m_currentMusicVolumeTarget = VolumeOf(signal.NewVolumeLevel);
}

void AudioController::OnMuteSignal(const MuteSignal& signal) {
    // The signal names a switch but carries no state, so each one toggles. Other names are
    // ignored.
    if (signal.MuteName == MuteSignal::Music) {
        m_musicMuted = Flip(MuteSignal::Music);
        SilenceOrRestoreMusic();
    } else if (signal.MuteName == MuteSignal::Sfx) {
        m_sfxMuted = Flip(MuteSignal::Sfx);
        SilenceOrRestoreEffects();
    }
}

void AudioController::CreateChannels() {
    for (int index = 0; index < m_audioSourceBufferSize; ++index) {
        const Ref<Engine::SceneObject> object = Engine::CreateObject(Format("_AudioSource_{0:00}", index), &Owner());
        m_audioSources.push_back(object->AddComponent<Engine::AudioSource>());
    }
    SilenceOrRestoreEffects();
}

Engine::AudioSource& AudioController::TakeChannel() {
    // The index may equal the size between calls, so it wraps before use. With two channels the
    // order is 0, 1, 0, and a channel is taken without asking whether it is still playing.
    if (m_audioSourceIndex >= m_audioSources.size()) m_audioSourceIndex = 0;
    return *m_audioSources[m_audioSourceIndex++];
}

float AudioController::VolumeOf(VolumeLevel level) const {
    const auto row = std::ranges::find(m_musicVolumeLevels, level, &VolumeLevels::VolumeLevel);
    // A level without a row counts as silence, so the music fades out.
    return row == m_musicVolumeLevels.end() ? 0.0f : row->Volume;
}

void AudioController::SilenceOrRestoreEffects() {
    for (const auto& channel : m_audioSources) channel->SetVolume(m_sfxMuted || m_paused ? 0.0f : 1.0f);
}

void AudioController::SilenceOrRestoreMusic() {
    m_musicSource->SetVolume(m_musicMuted || m_paused ? 0.0f : 1.0f);
}

}  // namespace Nalvo::Puzzle::Utils::Audio
