#pragma once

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
