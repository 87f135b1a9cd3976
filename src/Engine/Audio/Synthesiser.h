#pragma once

#include <cstdint>
#include <memory>
#include <span>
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

/// What a loop needs to be made as it plays. Making it works out the whole loop once, to learn its gain and what rings
/// on past its end, and keeps only these: for the music, 1.2 MiB of ringing in place of 9 MiB of samples.
class PreparedLoop {
public:
    explicit PreparedLoop(Score score);

private:
    friend class LoopStream;

    Score m_score;
    std::size_t m_length;  ///< of the loop, in samples
    std::size_t m_heard;   ///< the samples before the loop wraps round: the notes and the room's ringing after them
    std::vector<float> m_ringingOn;  ///< the samples from the loop's length on, which are heard at its beginning
    float m_gain = 0.0f;
};

/// A loop made a sample at a time as it plays, round and round: the same samples as `Synthesise` makes whole.
class LoopStream {
public:
    explicit LoopStream(std::shared_ptr<const PreparedLoop> loop);
    LoopStream(LoopStream&&) noexcept;
    ~LoopStream();

    void Read(std::span<std::int16_t> samples);

private:
    struct Playing;

    std::shared_ptr<const PreparedLoop> m_loop;
    std::unique_ptr<Playing> m_playing;  ///< the notes and the room, from the start of this round
    std::size_t m_place = 0;
};

}  // namespace Nalvo::Engine
