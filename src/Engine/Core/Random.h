#pragma once

#include <cstdint>

#include <pcg_random.hpp>

namespace Nalvo::Engine {

/// A sequence of random numbers that is the same on every platform. A copy goes on from the same place.
class RandomGenerator {
public:
    explicit RandomGenerator(std::int64_t seed = 0);

    /// A number from `min` up to but not including `max`. An empty range gives `min` and draws nothing.
    int Range(int min, int max);

    /// A number from `min` to `max`, both included.
    float Range(float min, float max);

    bool operator==(const RandomGenerator&) const = default;

private:
    pcg32 m_bits;
};

/// The global random generator.
namespace Random {

using State = RandomGenerator;

int Range(int min, int max);
float Range(float min, float max);

void Seed(std::int64_t seed);
State GetState();
void SetState(const State& state);

/// A positive seed that owes nothing to the global generator and leaves it alone.
int FreshSeed();

/// Starts a run: the global generator and the fresh seeds all follow from this number.
void Restart(std::int64_t entropy);

}  // namespace Random

}  // namespace Nalvo::Engine

namespace Nalvo {
namespace Random = Engine::Random;
}
