/*
 * Creates the generator behind Shuffle on first use and keeps it until the run ends.
 */
#include "Puzzle/Utils/ListExtensions.h"

#include <optional>

#include "Engine/Core/Statics.h"

namespace Nalvo::Puzzle::Utils {

namespace {
std::optional<Engine::RandomGenerator> s_random;
}

Engine::RandomGenerator& ListExtensions::Generator() {
    if (!s_random) {
        s_random.emplace(Random::FreshSeed());
        // Makes the next run in the same process draw a fresh seed.
        Engine::Statics::ResetAfterRun([] { s_random.reset(); });
    }
    return *s_random;
}

}  // namespace Nalvo::Puzzle::Utils
