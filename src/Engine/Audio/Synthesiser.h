#pragma once

#include <vector>

#include "Engine/Audio/Voice.h"
#include "Engine/Platform/IAudioDevice.h"

namespace Nalvo::Engine {

/// All that is needed to make a sound. It is plain values, so that another thread can work on a copy.
struct Score {
    struct Note {
        double Time = 0.0;   ///< seconds
        float Pitch = 0.0f;  ///< hertz
        float Volume = 1.0f;
    };

    struct Part {
        Timbre Instrument;
        std::vector<Note> Notes;
    };

    std::vector<Part> Parts;
    float Reverb = 0.0f;
    float Level = 0.0f;       ///< of the loudest tenth of a second, in dB below full scale
    double LoopLength = 0.0;  ///< seconds; 0 for a sound that plays once
};

/// Plays a score into samples, as near to its level as leaves room for other sounds beside it. What rings on past the
/// end of a loop is heard at its beginning, so the loop has no seam.
Samples Synthesise(const Score& score);

}  // namespace Nalvo::Engine
