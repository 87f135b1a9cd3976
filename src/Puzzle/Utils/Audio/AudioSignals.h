#pragma once

#include <string>
#include <string_view>

#include "Puzzle/Utils/Audio/AudioClipEvent.h"
#include "Puzzle/Utils/MuteSwitches.h"
#include "Puzzle/Utils/Signals.h"

namespace Nalvo::Puzzle::Utils::Audio {

enum class VolumeLevel { Quiet, Normal };
NALVO_ENUM_NAMES(VolumeLevel, Quiet, Normal)

/// Asks for an event's sound, at a volume from 0 to 1.
struct AudioSignal : ISignal {
    AudioSignal(Audio::AudioClipEvent event, float volume) : AudioClipEvent(event), Volume(volume) {}

    Audio::AudioClipEvent AudioClipEvent;
    float Volume;
};

/// Asks for the music to ease to a level.
struct MusicVolumeSignal : ISignal {
    explicit MusicVolumeSignal(VolumeLevel level) : NewVolumeLevel(level) {}

    VolumeLevel NewVolumeLevel;
};

/// Asks for one of the player's switches to be flipped.
struct MuteSignal : ISignal {
    static constexpr std::string_view Music = MuteSwitches::Music;
    static constexpr std::string_view Sfx = MuteSwitches::Sfx;
    static constexpr std::string_view Haptics = MuteSwitches::Haptics;

    explicit MuteSignal(std::string_view muteName) : MuteName(muteName) {}

    std::string MuteName;
};

inline void PlaySound(AudioClipEvent event, float volume = 1.0f) {
    Signals::Send(AudioSignal{event, volume});
}

}  // namespace Nalvo::Puzzle::Utils::Audio

namespace Nalvo {
using Puzzle::Utils::Audio::AudioSignal;
using Puzzle::Utils::Audio::MusicVolumeSignal;
using Puzzle::Utils::Audio::MuteSignal;
using Puzzle::Utils::Audio::PlaySound;
using Puzzle::Utils::Audio::VolumeLevel;
}  // namespace Nalvo
