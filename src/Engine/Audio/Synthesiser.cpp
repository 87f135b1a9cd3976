#include "Engine/Audio/Synthesiser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <stdexcept>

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

// Primes, so that the echoes never fall in step.
constexpr std::array EchoDelays{1301, 1459, 1613, 1777, 1931, 2089};
constexpr std::array DiffusionDelays{523, 337, 179};

/// The room, worked out a sample at a time, all of its filters in a row, so that it needs no signal of its own: for a
/// loop of music that would be tens of megabytes.
class Room {
public:
    explicit Room(float amount)
        : m_amount(amount),
          m_echoes(EchoDelays.begin(), EchoDelays.end()),
          m_diffusers(DiffusionDelays.begin(), DiffusionDelays.end()) {}

    /// The sample with the room's answer to it and to all before.
    float Next(float sample) {
        float room = 0.0f;
        for (Echoes& echo : m_echoes) room += echo.Next(sample);
        for (Diffuser& diffuser : m_diffusers) room = diffuser.Next(room);
        return sample + m_amount * room / EchoDelays.size();
    }

private:
    float m_amount;
    std::vector<Echoes> m_echoes;
    std::vector<Diffuser> m_diffusers;
};

void AddReverb(Signal& mix, float amount) {
    Room room(amount);
    mix.resize(mix.size() + SampleCount(RingingTime));
    for (float& sample : mix) sample = room.Next(sample);
}

/// The score's notes summed a sample at a time, the same as `MixPart` sums them: part by part, note by note.
class NoteMix {
public:
    explicit NoteMix(const Score& score) : m_score(&score) {
        for (std::size_t part = 0; part < score.Parts.size(); ++part) {
            for (std::size_t note = 0; note < score.Parts[part].Notes.size(); ++note) {
                m_starts.push_back({SampleCount(score.Parts[part].Notes[note].Time), m_starts.size(), part, note});
            }
        }
        std::ranges::sort(m_starts, {}, [](const Start& start) { return std::pair(start.Sample, start.Order); });
    }

    float Next() {
        for (; m_nextStart < m_starts.size() && m_starts[m_nextStart].Sample == m_time; ++m_nextStart) Strike();
        ++m_time;
        float sum = 0.0f;
        for (auto sounding = m_sounding.begin(); sounding != m_sounding.end();) {
            float sample = 0.0f;
            if (sounding->Note.Next(sample)) {
                sum += sounding->Volume * sample;
                ++sounding;
            } else {
                sounding = m_sounding.erase(sounding);
            }
        }
        return sum;
    }

private:
    struct Start {
        std::size_t Sample;
        std::size_t Order;  ///< in which `MixPart` adds it
        std::size_t Part;
        std::size_t Note;
    };

    struct Sounding {
        std::size_t Order;
        float Volume;
        NoteStream Note;
    };

    void Strike() {
        const Start& start = m_starts[m_nextStart];
        const Score::Part& part = m_score->Parts[start.Part];
        const Score::Note& note = part.Notes[start.Note];
        const auto place = std::ranges::upper_bound(m_sounding, start.Order, {}, &Sounding::Order);
        m_sounding.insert(place, Sounding{start.Order, note.Volume, NoteStream(part.Instrument, note.Pitch)});
    }

    const Score* m_score;
    std::vector<Start> m_starts;  ///< by time
    std::size_t m_nextStart = 0;
    std::size_t m_time = 0;
    std::vector<Sounding> m_sounding;  ///< in the order of their adding
};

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

/// Every note, and the room's answer with its ringing on after them, before a loop wraps round.
Signal MixScore(const Score& score) {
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
    return mix;
}

float FullScaleGainFor(const Signal& mix, float level) {
    return GainFor(mix, level) * std::numeric_limits<std::int16_t>::max();
}

std::int16_t ToSample(float value, float gain) {
    return static_cast<std::int16_t>(value * gain);
}

}  // namespace

Samples Synthesise(const Score& score) {
    const std::size_t loopLength = SampleCount(score.LoopLength);
    Signal mix = MixScore(score);
    if (loopLength > 0) WrapIntoLoop(mix, loopLength);

    const float gain = FullScaleGainFor(mix, score.Level);
    Samples samples(mix.size());
    std::ranges::transform(mix, samples.begin(), [gain](float value) { return ToSample(value, gain); });
    if (loopLength == 0) TrimSilentEnd(samples);
    return samples;
}

PreparedLoop::PreparedLoop(Score score) : m_score(std::move(score)), m_length(SampleCount(m_score.LoopLength)) {
    if (m_length == 0) throw std::invalid_argument("only a loop is made as it plays");
    Signal mix = MixScore(m_score);
    m_heard = mix.size();
    m_ringingOn.assign(mix.begin() + static_cast<std::ptrdiff_t>(std::min(m_length, mix.size())), mix.end());
    WrapIntoLoop(mix, m_length);
    m_gain = FullScaleGainFor(mix, m_score.Level);
}

struct LoopStream::Playing {
    explicit Playing(const Score& score) : Notes(score), Echoes(score.Reverb) {}

    NoteMix Notes;
    Room Echoes;
};

LoopStream::LoopStream(std::shared_ptr<const PreparedLoop> loop) : m_loop(std::move(loop)) {}

LoopStream::LoopStream(LoopStream&&) noexcept = default;
LoopStream::~LoopStream() = default;

void LoopStream::Read(std::span<std::int16_t> samples) {
    const PreparedLoop& loop = *m_loop;
    const bool hasRoom = loop.m_score.Reverb > 0.0f;
    for (std::int16_t& sample : samples) {
        if (m_place == 0 || !m_playing) m_playing = std::make_unique<Playing>(loop.m_score);
        float value = 0.0f;
        if (m_place < loop.m_heard) {
            value = m_playing->Notes.Next();
            if (hasRoom) value = m_playing->Echoes.Next(value);
        }
        for (std::size_t later = m_place + loop.m_length; later < loop.m_heard; later += loop.m_length) {
            value += loop.m_ringingOn[later - loop.m_length];
        }
        sample = ToSample(value, loop.m_gain);
        m_place = m_place + 1 < loop.m_length ? m_place + 1 : 0;
    }
}

}  // namespace Nalvo::Engine
