/*
 * Checks a resource at times before and just after its counter's start.
 */
#include "Puzzle/Game/RegenerationResource.h"

#include <gmock/gmock.h>

namespace Nalvo::Puzzle::Game {
namespace {

TEST(RegenerationResource, AStrictOneIsFrozenUntilItsCounterCatchesUp) {
    RegenerationResource resource(0, 5, 10, 100, /*allowNegativeRegeneration=*/false);
    // The first unit is due at 100 + 10 = 110, and 110 - 50 = 60.
    EXPECT_EQ(resource.RegenerationAmountNeeded(50), 60);
    EXPECT_EQ(resource.GetAmount(109), 0);
    EXPECT_FALSE(resource.IsDirty());
    EXPECT_EQ(resource.GetAmount(110), 1);
}

}  // namespace
}  // namespace Nalvo::Puzzle::Game
