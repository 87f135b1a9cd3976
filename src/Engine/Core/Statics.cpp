/*
 * Keeps a list of reset functions, each at most once, and runs them in the order they enrolled.
 */
#include "Engine/Core/Statics.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Nalvo::Engine::Statics {

namespace {
std::vector<void (*)()> s_resets;
}

void ResetAfterRun(void (*reset)()) {
    if (std::ranges::find(s_resets, reset) == s_resets.end()) s_resets.push_back(reset);
}

void ResetAll() {
    // The list is emptied first, so a reset may enrol again without disturbing this loop.
    for (const auto reset : std::exchange(s_resets, {})) reset();
}

}  // namespace Nalvo::Engine::Statics
