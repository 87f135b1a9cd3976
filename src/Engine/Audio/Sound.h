#pragma once

#include <string>
#include <vector>

#include "Engine/Audio/Synthesiser.h"
#include "Engine/Core/Ref.h"
#include "Engine/Scene/Asset.h"

namespace Nalvo::Engine {

/// A recipe for a sound or a loop of music, which an audio channel can play. A thread turns it into samples on first
/// use, or, for a loop, into what it needs to make them as it plays.
class Sound final : public Asset, public ISound {
public:
    void Describe(Fields& fields) override;
    void Validate() const override;

    std::string SoundName() const override { return Path(); }
    std::shared_future<Samples> GetSamples() const override;
    std::unique_ptr<ISampleStream> StreamLoop() const override;

private:
    /// The pitches to strike at each step, from a text such as "C5 . E5+G5" or a list of such texts.
    struct Steps {
        void Read(const ContentNode& node);

        std::vector<std::vector<float>> Chords;
    };

    /// One voice playing a row of evenly spaced steps.
    struct Part {
        void Describe(Fields& fields);
        Score::Part ToScore() const;

        Ref<Voice> Instrument;
        Steps Notes;
        float Start = 0.0f;  ///< seconds
        float Step = 0.1f;   ///< seconds
        int Repeat = 1;
        float Volume = 1.0f;
        float Swell = 1.0f;  ///< the last step's volume, as a multiple of the first's
    };

    Score ToScore() const;

    std::vector<Part> m_parts;
    float m_reverb = 0.25f;
    float m_level = -20.0f;
    float m_loopLength = 0.0f;
    mutable std::shared_future<Samples> m_samples;
    mutable std::shared_future<std::shared_ptr<const PreparedLoop>> m_loop;
};

}  // namespace Nalvo::Engine
