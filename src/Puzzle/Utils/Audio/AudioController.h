/*
 * Declares the component that receives the audio, music-level and mute signals and holds the sound
 * state of a run: the clip table, the effect channels, the music source and the mute and pause
 * flags. Being a PersistentSingleton, it survives scene loads, and a second copy destroys its own
 * object on waking. The list of clip events is emptied at the end of each frame, so it never spans
 * two.
 */
#pragma once

#include <vector>

#include "Puzzle/Utils/Audio/AudioSignals.h"
#include "Puzzle/Utils/PersistentSingleton.h"

namespace Nalvo::Engine {
class AudioSource;
class Sound;
}  // namespace Nalvo::Engine

namespace Nalvo::Puzzle::Utils::Audio {

/// Turns the audio signals into sound: effects on a ring of channels, and music that eases between its levels.
class AudioController final : public PersistentSingleton<AudioController> {
public:
    /// The player's stored switches.
    static bool MuteMusic();
    static bool MuteSfx();

    void Describe(Engine::Fields& fields) override;
    void Validate() const override;

    /// Silences every channel, as for an ad, or restores them.
    void Pause(bool pause);

private:
    struct AudioClipEventData {
        void Describe(Engine::Fields& fields);

        AudioClipEvent m_audioClipEvent = AudioClipEvent::None;
        Ref<Engine::Sound> m_audioClip;
    };

    struct VolumeLevels {
        void Describe(Engine::Fields& fields);

        Audio::VolumeLevel VolumeLevel = Audio::VolumeLevel::Normal;
        float Volume = 0.0f;
    };

    // Setup has to wait for Start or AwakeAsInstance, because PersistentSingleton makes Awake
    // final.
    void Start() override;
    void Update() override;
    // clear() keeps the vector's capacity, so refilling it in the next frame seldom allocates.
    void EndOfFrame() override { m_playedAudioClipsInThisFrame.clear(); }

    void OnAudioSignal(const AudioSignal& signal);
    void OnMusicVolumeSignal(const MusicVolumeSignal& signal);
    void OnMuteSignal(const MuteSignal& signal);

    void CreateChannels();
    Engine::AudioSource& TakeChannel();
    float VolumeOf(VolumeLevel level) const;
    void SilenceOrRestoreEffects();
    void SilenceOrRestoreMusic();

    std::vector<AudioClipEventData> m_audioClips;
    int m_audioSourceBufferSize = 20;
    Ref<Engine::AudioSource> m_musicSource;
    std::vector<VolumeLevels> m_musicVolumeLevels;

    float m_currentMusicVolumeTarget = 0.0f;
    bool m_musicMuted = false;
    bool m_sfxMuted = false;
    bool m_paused = false;
    std::vector<Ref<Engine::AudioSource>> m_audioSources;
    std::size_t m_audioSourceIndex = 0;
    std::vector<AudioClipEvent> m_playedAudioClipsInThisFrame;
};

}  // namespace Nalvo::Puzzle::Utils::Audio
