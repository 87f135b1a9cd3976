#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "Engine/Scene/Asset.h"

namespace Nalvo::Engine {

/// What one struck note sounds like: a few sine tones and bands of noise, each dying away at its own pace.
struct Timbre {
    /// Each is (multiple of the note's pitch, strength, seconds until it has died away).
    std::vector<glm::vec3> Tones;
    std::vector<glm::vec3> Noises;

    float Resonance = 2.0f;  ///< how narrow the bands of noise are
    float Attack = 0.004f;   ///< seconds
    float Glide = 0.0f;      ///< semitones above its pitch at which the note begins
    float GlideTime = 0.1f;  ///< seconds in which most of that is made up
    float Flutter = 0.0f;    ///< pulses a second

    /// One note at a pitch in hertz. It is the same every time.
    std::vector<float> Play(float pitch) const;

    /// The samples of the note that Play makes.
    std::size_t Length(float pitch) const;
};

/// One note made a sample at a time: the same samples as `Timbre::Play` makes whole. It refers to its timbre.
class NoteStream {
public:
    static constexpr int BlockSize = 32;

    NoteStream(const Timbre& timbre, float pitch);
    NoteStream(NoteStream&&) noexcept;
    NoteStream& operator=(NoteStream&&) noexcept;
    ~NoteStream();

    /// The next sample; false once the note has died away.
    bool Next(float& sample) {
        if (m_place == BlockSize && !NextBlock()) return false;
        sample = m_block[m_place++];
        return true;
    }

    /// The whole note into `note`, which is empty, from a stream that has not been read.
    void PlayWhole(std::vector<float>& note);

private:
    class Layer;

    bool NextBlock();

    std::vector<Layer> m_layers;
    std::array<float, BlockSize> m_block{};
    int m_place = BlockSize;
};

/// An instrument that sounds can share.
class Voice final : public Asset {
public:
    void Describe(Fields& fields) override;
    void Validate() const override;

    const Timbre& GetTimbre() const { return m_timbre; }

private:
    Timbre m_timbre;
};

}  // namespace Nalvo::Engine
