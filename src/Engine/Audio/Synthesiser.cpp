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

/// Adds the signal's echoes between two walls, each a little duller than the last.
void AddEchoes(Signal& room, const Signal& dry, std::size_t delay) {
    constexpr float Feedback = 0.8f;
    constexpr float Brightness = 0.6f;
    Signal line(delay);
    float echo = 0.0f;
    for (std::size_t i = 0, place = 0; i < dry.size(); ++i, place = place + 1 < delay ? place + 1 : 0) {
        echo += Brightness * (line[place] - echo);
        line[place] = dry[i] + Feedback * echo;
        room[i] += echo;
    }
}

/// Smears separate echoes into a wash, without colouring them.
void Diffuse(Signal& room, std::size_t delay) {
    constexpr float Gain = 0.6f;
    Signal line(delay);
    for (std::size_t i = 0, place = 0; i < room.size(); ++i, place = place + 1 < delay ? place + 1 : 0) {
        const float delayed = line[place];
        line[place] = room[i] + Gain * delayed;
        room[i] = delayed - Gain * line[place];
    }
}

void AddReverb(Signal& mix, float amount) {
    // Primes, so that the echoes never fall in step.
    constexpr std::array EchoDelays{1301, 1459, 1613, 1777, 1931, 2089};
    constexpr std::array DiffusionDelays{523, 337, 179};
    constexpr double RingingTime = 1.5;

    mix.resize(mix.size() + SampleCount(RingingTime));
    Signal room(mix.size());
    for (const int delay : EchoDelays) AddEchoes(room, mix, delay);
    for (const int delay : DiffusionDelays) Diffuse(room, delay);
    for (std::size_t i = 0; i < mix.size(); ++i) mix[i] += amount * room[i] / EchoDelays.size();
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
    Signal mix;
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
