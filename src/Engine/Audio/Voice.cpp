/*
 * Builds a struck note by adding up layers, each a sine or a filtered band of noise under its own
 * dying envelope. A NoteStream holds one Layer for each tone that is heard and one for each noise;
 * PlayWhole and NextBlock both draw on AddBlock, which only moves a layer forward. Timbre::Length
 * repeats the same choice of layers without making sound, and Voice::Validate refuses values that
 * the arithmetic cannot bear.
 */
#include "Engine/Audio/Voice.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <variant>

#include "Engine/Core/Random.h"
#include "Engine/Platform/IAudioDevice.h"
#include "Engine/Scene/Fields.h"

namespace Nalvo::Engine {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float SampleTime = 1.0f / SamplesPerSecond;
constexpr float HighestFrequency = 16'000.0f;
constexpr float LongestLayer = 12.0f;

/// Pitch and strength change slowly, so they are worked out once for this many samples.
constexpr int BlockSize = NoteStream::BlockSize;

class Tone {
public:
    // Retuning changes the turn for each sample but keeps the phase, so the wave goes on without a
    // jump.
    void Tune(float frequency) { m_turn = std::polar(1.0f, 2.0f * Pi * frequency * SampleTime); }
    float Next() { return (m_phase *= m_turn).imag(); }

private:
    std::complex<float> m_phase = 1.0f;
    std::complex<float> m_turn = 1.0f;
};

/// White noise through a state-variable band-pass filter, which stays stable while it is retuned.
class NoiseBand {
public:
    NoiseBand(float resonance, int seed) : m_damping(1.0f / resonance), m_random(seed) {}

    void Tune(float frequency) {
        // The frequency must be above 0, because the make-up gain divides by this tangent.
        m_gain = std::tan(Pi * frequency * SampleTime);
        // A narrow or low band lets little through; this brings it to about the strength of a tone.
        m_makeUp = std::sqrt(m_damping / m_gain);
    }

    float Next() {
        // Solves the filter's feedback within the sample; both states then advance by the
        // trapezoidal rule.
        const float band =
            (m_band + m_gain * (m_random.Range(-1.0f, 1.0f) - m_low)) / (1.0f + m_gain * (m_gain + m_damping));
        m_band = 2.0f * band - m_band;
        m_low += 2.0f * m_gain * band;
        return band * m_makeUp;
    }

private:
    float m_damping;
    RandomGenerator m_random;
    float m_gain = 0.0f;
    float m_makeUp = 0.0f;
    float m_band = 0.0f;
    float m_low = 0.0f;
};

/// Rises from nothing over the attack, then falls by 60 dB, to exactly nothing at the end.
float Envelope(const Timbre& timbre, float decay, float time) {
    constexpr float Floor = 0.001f;
    const float rise = std::sin(0.5f * Pi * std::min(time / timbre.Attack, 1.0f));
    // Without the subtraction the fall would end at 0.001 and be cut off; later times go below 0
    // and are clamped.
    const float fall = std::pow(Floor, std::max(time - timbre.Attack, 0.0f) / decay) - Floor;
    const float flutter = 0.6f + 0.4f * std::cos(2.0f * Pi * timbre.Flutter * time);
    return rise * rise * std::max(fall, 0.0f) * flutter;
}

// The extra block carries the last one past the decay, where the envelope is 0: 1000 samples give
// 31 + 1 blocks, which is 1024 samples.
int BlockCount(const Timbre& timbre, float decay) {
    return static_cast<int>((timbre.Attack + decay) * SamplesPerSecond) / BlockSize + 1;
}

// At 4000 Hz a multiple of 4 reaches the limit and is dropped. The constructor and Length must
// both ask this, or Length would count layers that are not played.
bool IsHeard(float pitch, glm::vec3 tone) {
    return pitch * tone.x < HighestFrequency;
}

}  // namespace

/// One tone or band of noise of a note, made a block of samples at a time.
class NoteStream::Layer {
public:
    Layer(const Timbre& timbre, float pitch, glm::vec3 layer, std::variant<Tone, NoiseBand> source)
        : m_timbre(&timbre),
          m_pitch(pitch),
          m_multiple(layer.x),
          m_strength(layer.y),
          m_decay(layer.z),
          m_blockCount(BlockCount(timbre, layer.z)),
          m_source(std::move(source)) {}

    int Blocks() const { return m_blockCount; }
    bool IsOver() const { return m_block == m_blockCount; }

    /// Adds the next block to the `BlockSize` samples there.
    void AddBlock(float* sample) {
        std::visit([this, sample](auto& source) { AddBlockFrom(source, sample); }, m_source);
    }

private:
    template <class Source>
    void AddBlockFrom(Source& source, float* sample) {
        const float time = static_cast<float>(++m_block * BlockSize) * SampleTime;
        // About a twentieth of the glide is left after GlideTime: 12 semitones have shrunk to 0.6.
        const float semitones = m_timbre->Glide * std::exp(-3.0f * time / m_timbre->GlideTime);
        // A glide can lift a tone past the limit, and noises are not sifted by IsHeard, so the
        // frequency is held here.
        source.Tune(std::min(m_pitch * m_multiple * std::exp2(semitones / 12.0f), HighestFrequency));

        // The time is that of the block's end, so the level climbs or falls evenly to meet the
        // envelope there, with no step between blocks.
        const float slope = (m_strength * Envelope(*m_timbre, m_decay, time) - m_level) / BlockSize;
        for (int i = 0; i < BlockSize; ++i) *sample++ += (m_level += slope) * source.Next();
    }

    // Not owned: the timbre must outlive the stream and stay where it is.
    const Timbre* m_timbre;
    float m_pitch;
    float m_multiple;
    float m_strength;
    float m_decay;
    int m_blockCount;
    int m_block = 0;
    float m_level = 0.0f;
    std::variant<Tone, NoiseBand> m_source;
};

namespace {

void Require(bool isMet, const char* problem) {
    if (!isMet) throw std::invalid_argument(problem);
}

}  // namespace

NoteStream::NoteStream(const Timbre& timbre, float pitch) {
    for (const glm::vec3 tone : timbre.Tones) {
        if (IsHeard(pitch, tone)) m_layers.emplace_back(timbre, pitch, tone, Tone());
    }
    // The seed comes from the pitch, so a note repeats exactly, and each noise gets its own: 440.7
    // Hz gives 441, then 442.
    int seed = static_cast<int>(pitch);
    for (const glm::vec3 noise : timbre.Noises) {
        m_layers.emplace_back(timbre, pitch, noise, NoiseBand(timbre.Resonance, ++seed));
    }
}

// These stand here because the vector of layers needs the whole Layer class, which the header only
// declares.
NoteStream::NoteStream(NoteStream&&) noexcept = default;
NoteStream& NoteStream::operator=(NoteStream&&) noexcept = default;
NoteStream::~NoteStream() = default;

void NoteStream::PlayWhole(std::vector<float>& note) {
    for (Layer& layer : m_layers) {
        // Growing comes before taking the pointer, since it can move the samples. New ones are 0,
        // ready to be added to.
        note.resize(std::max<std::size_t>(note.size(), static_cast<std::size_t>(layer.Blocks()) * BlockSize));
        for (float* block = note.data(); !layer.IsOver(); block += BlockSize) layer.AddBlock(block);
    }
}

bool NoteStream::NextBlock() {
    m_block.fill(0.0f);
    m_place = 0;
    bool isSounding = false;
    for (Layer& layer : m_layers) {
        if (layer.IsOver()) continue;
        layer.AddBlock(m_block.data());
        isSounding = true;
    }
    return isSounding;
}

std::vector<float> Timbre::Play(float pitch) const {
    std::vector<float> note;
    NoteStream(*this, pitch).PlayWhole(note);
    return note;
}

std::size_t Timbre::Length(float pitch) const {
    int blockCount = 0;
    for (const glm::vec3 tone : Tones) {
        if (IsHeard(pitch, tone)) blockCount = std::max(blockCount, BlockCount(*this, tone.z));
    }
    for (const glm::vec3 noise : Noises) blockCount = std::max(blockCount, BlockCount(*this, noise.z));
    return static_cast<std::size_t>(blockCount) * BlockSize;
}

void Voice::Describe(Fields& fields) {
    fields("tones", m_timbre.Tones);
    fields("noises", m_timbre.Noises);
    fields("resonance", m_timbre.Resonance);
    fields("attack", m_timbre.Attack);
    fields("glide", m_timbre.Glide);
    fields("glideTime", m_timbre.GlideTime);
    fields("flutter", m_timbre.Flutter);
}

void Voice::Validate() const {
    Require(!m_timbre.Tones.empty() || !m_timbre.Noises.empty(), "a voice needs tones or noises");
    for (const auto* layers : {&m_timbre.Tones, &m_timbre.Noises}) {
        for (const glm::vec3 layer : *layers) {
            Require(layer.x > 0.0f && layer.y > 0.0f && layer.z > 0.0f, "a layer is three numbers above 0");
            Require(m_timbre.Attack + layer.z <= LongestLayer, "a note lasts 12 seconds at most");
        }
    }
    // All three are divisors in the synthesis. A value that is not a number fails these
    // comparisons too.
    Require(m_timbre.Attack > 0.0f && m_timbre.GlideTime > 0.0f && m_timbre.Resonance > 0.0f,
            "attack, glideTime and resonance must be above 0");
    Require(std::abs(m_timbre.Glide) <= 48.0f, "a glide spans 48 semitones at most");
}

}  // namespace Nalvo::Engine
