/*
 * Checks how values are written into text by their pictures, how malformed texts are refused, how
 * numbers are rounded, and that saved random states repeat their draws.
 */
#include "Engine/Core/Format.h"

#include <gmock/gmock.h>

#include "Engine/Core/Numbers.h"
#include "Engine/Core/Random.h"

namespace Nalvo::Engine {
namespace {

enum class Fruit { Plum = -1, Fig = 4 };
NALVO_ENUM_NAMES(Fruit, Plum, Fig)

TEST(Format, FillsPlaceholdersAfterTheirPictures) {
    // A picture gives the fewest digits, not the most: 5 becomes 05, while 120 keeps all three.
    EXPECT_EQ(Format("{0:00}:{1:00}", 120, 5), "120:05");
    EXPECT_EQ(Format("Tile_{1:000}_{0:000}", -7, 12), "Tile_012_-007");
    EXPECT_EQ(Format("{0:0.00} {1}", 59.996, 0.1f), "60.00 0.1");
    EXPECT_EQ(Format("{{{0}}} {1} {2}", "text", Fruit::Fig, Fruit{9}), "{text} Fig 9");
}

TEST(Format, RefusesAMalformedText) {
    for (const char* text : {"{1}", "{0", "{}", "{0:x}"}) EXPECT_THROW(Format(text, 1), std::invalid_argument) << text;
}

TEST(Numbers, RoundHalvesToEvenAndStopAtTheEnds) {
    // Halves go to the even neighbour, 12.5 to 12 but 13.5 to 14; what int cannot hold stops at
    // its end, and NaN gives 0.
    const std::pair<double, int> cases[] = {{12.5, 12}, {13.5, 14}, {-0.5, 0}, {1e30, INT_MAX}, {NAN, 0}};
    for (const auto& [value, rounded] : cases) EXPECT_EQ(RoundHalfToEven(value), rounded) << value;
}

TEST(Random, ASavedStateRepeatsItsDrawsWhateverCameBetween) {
    const auto drawDice = [] {
        std::vector<int> dice(200);
        // The upper end is excluded, so the faces are 1 to 6, and 200 draws all but surely show
        // both ends.
        std::ranges::generate(dice, [] { return Random::Range(1, 7); });
        return dice;
    };
    const Random::State saved = Random::GetState();
    const std::vector<int> dice = drawDice();

    Random::Seed(Random::FreshSeed());
    EXPECT_NE(drawDice(), dice);
    Random::SetState(saved);

    EXPECT_EQ(drawDice(), dice);
    EXPECT_EQ(std::ranges::min(dice), 1);
    EXPECT_EQ(std::ranges::max(dice), 6);
}

}  // namespace
}  // namespace Nalvo::Engine
