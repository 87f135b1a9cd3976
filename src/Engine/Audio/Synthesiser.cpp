#include "Engine/Audio/Synthesiser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>

namespace Nalvo::Engine {

namespace {

using Signal = std::vector<float>;

/// Several sounds play at once, and their sum must not clip either.
constexpr float HighestPeak = 0.4f;

/// How long the room rings on after the last note.
constexpr double RingingTime = 1.5;

std::size_t SampleCount(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * SamplesPerSecond));
}

void MixPart(Signal& mix, const Score::Part& part) {
    std::map<float, Signal> notesByPitch;
    for (const Score::Note& note : part.Notes) {
        Signal& played = notesByPitch[note.Pitch];
        if (played.empty()) played = part.Instrument.Play(note.Pitch);

        const std::size_t start = SampleCount(note.Time);
        mix.resize(std::max(mix.size(), start + played.size()));
        for (std::size_t i = 0; i < played.size(); ++i) mix[start + i] += note.Volume * played[i];
    }
}

/// A signal delayed by a whole number of samples.
class DelayLine {
public:
    explicit DelayLine(int delay) : m_samples(static_cast<std::size_t>(delay)) {}

    /// What went in so many samples ago, which the next `Replace` overwrites.
    float Oldest() const { return m_samples[m_place]; }

    void Replace(float sample) {
        m_samples[m_place] = sample;
        m_place = m_place + 1 < m_samples.size() ? m_place + 1 : 0;
    }

private:
    Signal m_samples;
    std::size_t m_place = 0;
};

/// The signal's echoes between two walls, each a little duller than the last.
class Echoes {
public:
    explicit Echoes(int delay) : m_line(delay) {}

    float Next(float dry) {
        constexpr float Feedback = 0.8f;
        constexpr float Brightness = 0.6f;
        m_echo += Brightness * (m_line.Oldest() - m_echo);
        m_line.Replace(dry + Feedback * m_echo);
        return m_echo;
    }

private:
    DelayLine m_line;
    float m_echo = 0.0f;
};

/// Smears separate echoes into a wash, without colouring them.
class Diffuser {
public:
    explicit Diffuser(int delay) : m_line(delay) {}

    float Next(float sample) {
        constexpr float Gain = 0.6f;
        const float delayed = m_line.Oldest();
        const float kept = sample + Gain * delayed;
        m_line.Replace(kept);
        return delayed - Gain * kept;
    }

private:
    DelayLine m_line;
};

/// The room is worked out a sample at a time, all of its filters in a row, so that it needs no signal of its own
/// besides the mix: for a loop of music that is tens of megabytes.
void AddReverb(Signal& mix, float amount) {
    // Primes, so that the echoes never fall in step.
    constexpr std::array EchoDelays{1301, 1459, 1613, 1777, 1931, 2089};
    constexpr std::array DiffusionDelays{523, 337, 179};

    std::vector<Echoes> echoes(EchoDelays.begin(), EchoDelays.end());
    std::vector<Diffuser> diffusers(DiffusionDelays.begin(), DiffusionDelays.end());
    mix.resize(mix.size() + SampleCount(RingingTime));
    for (float& sample : mix) {
        float room = 0.0f;
        for (Echoes& echo : echoes) room += echo.Next(sample);
        for (Diffuser& diffuser : diffusers) room = diffuser.Next(room);
        sample += amount * room / EchoDelays.size();
    }
}

void WrapIntoLoop(Signal& mix, std::size_t length) {
    for (std::size_t i = length; i < mix.size(); ++i) mix[i % length] += mix[i];
    mix.resize(length);
}

float GainFor(const Signal& mix, float level) {
    const std::size_t window = SampleCount(0.1);
    double energy = 0.0;
    double mostEnergy = 0.0;
    float peak = 0.0f;
    for (std::size_t i = 0; i < mix.size(); ++i) {
        energy += mix[i] * mix[i] - (i >= window ? mix[i - window] * mix[i - window] : 0.0f);
        mostEnergy = std::max(mostEnergy, energy);
        peak = std::max(peak, std::abs(mix[i]));
    }
    if (mostEnergy <= 0.0) return 0.0f;
    const double gain = std::pow(10.0, level / 20.0) / std::sqrt(mostEnergy / static_cast<double>(window));
    return std::min(static_cast<float>(gain), HighestPeak / peak);
}

void TrimSilentEnd(Samples& samples) {
    constexpr int Inaudible = 4;
    while (!samples.empty() && std::abs(samples.back()) <= Inaudible) samples.pop_back();
}

}  // namespace

Samples Synthesise(const Score& score) {
    const std::size_t loopLength = SampleCount(score.LoopLength);
    // The whole length at once, since growing a signal of tens of megabytes step by step copies it each time.
    std::size_t length = 0;
    for (const Score::Part& part : score.Parts) {
        for (const Score::Note& note : part.Notes) {
            length = std::max(length, SampleCount(note.Time) + part.Instrument.Length(note.Pitch));
        }
    }
    Signal mix;
    mix.reserve(length + (score.Reverb > 0.0f ? SampleCount(RingingTime) : 0));
    for (const Score::Part& part : score.Parts) MixPart(mix, part);
    if (score.Reverb > 0.0f) AddReverb(mix, score.Reverb);
    if (loopLength > 0) WrapIntoLoop(mix, loopLength);

    const float gain = GainFor(mix, score.Level) * std::numeric_limits<std::int16_t>::max();
    Samples samples(mix.size());
    std::ranges::transform(mix, samples.begin(),
                           [gain](float value) { return static_cast<std::int16_t>(value * gain); });
    if (loopLength == 0) TrimSilentEnd(samples);
    return samples;
}

}  // namespace Nalvo::Engine
