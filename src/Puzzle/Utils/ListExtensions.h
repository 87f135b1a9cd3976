#pragma once

#include <ranges>
#include <utility>

#include "Engine/Core/Random.h"

namespace Nalvo::Puzzle::Utils {

class ListExtensions {
public:
    /// Shuffles a list in place. It draws from a generator of its own, so it leaves a level's seeded sequence alone.
    static void Shuffle(std::ranges::random_access_range auto& list) {
        const auto first = std::ranges::begin(list);
        for (auto count = static_cast<int>(std::ranges::size(list)); count > 1; --count) {
            std::ranges::iter_swap(first + Generator().Range(0, count), first + (count - 1));
        }
    }

private:
    static Engine::RandomGenerator& Generator();
};

}  // namespace Nalvo::Puzzle::Utils
