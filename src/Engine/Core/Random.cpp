/*
 * Draws numbers from two generators kept for the whole process: one behind the global functions,
 * and one that only hands out seeds, so that taking a seed does not shift the global sequence.
 * `Restart` sets the second and then seeds the first from it.
 */
#include "Engine/Core/Random.h"

#include <cmath>
#include <limits>

namespace Nalvo::Engine {

namespace {
RandomGenerator s_global;
RandomGenerator s_freshSeeds;
}  // namespace

RandomGenerator::RandomGenerator(std::int64_t seed) : m_bits(static_cast<std::uint64_t>(seed)) {}

int RandomGenerator::Range(int min, int max) {
    if (max <= min) return min;
    // Subtracted in 64 bits, since the span may not fit an int: from -2147483648 to 2147483647 it
    // is 4294967295, which an unsigned 32-bit count still holds.
    const auto count = static_cast<std::uint32_t>(std::int64_t{max} - min);
    return static_cast<int>(std::int64_t{min} + m_bits(count));
}

float RandomGenerator::Range(float min, float max) {
    const double fraction = m_bits() / static_cast<double>(pcg32::max());
    return std::lerp(min, max, static_cast<float>(fraction));
}

int Random::Range(int min, int max) {
    return s_global.Range(min, max);
}

float Random::Range(float min, float max) {
    return s_global.Range(min, max);
}

void Random::Seed(std::int64_t seed) {
    s_global = RandomGenerator(seed);
}

Random::State Random::GetState() {
    return s_global;
}

void Random::SetState(const State& state) {
    s_global = state;
}

int Random::FreshSeed() {
    return s_freshSeeds.Range(1, std::numeric_limits<int>::max());
}

void Random::Restart(std::int64_t entropy) {
    s_freshSeeds = RandomGenerator(entropy);
    Seed(FreshSeed());
}

}  // namespace Nalvo::Engine
