/*
 * Turns the level files into parameterised tests, one for each level and mode. AllLevels reads the
 * content folder when the tests are registered, before a fixture exists. Automatic play has to win
 * each level within ten attempts, and merge levels are also played by dealing alone, which must
 * neither win nor come close.
 */
#include "Support/EngineTest.h"
#include "Support/PlaytestTest.h"

namespace Nalvo::Testing {
namespace {

struct Level {
    std::string_view Mode;
    int Index;
};

// GoogleTest finds this function through the namespace of Level, so the two must stay together.
// Index 0 is printed as 1.
void PrintTo(const Level& level, std::ostream* stream) {
    *stream << level.Mode << " " << level.Index + 1;
}

/// One for each text in the modes' folders of levels.
std::vector<Level> AllLevels() {
    std::vector<Level> levels;
    for (const std::string_view mode : App::GameModes) {
        std::error_code ignored;
        int index = 0;
        // With the error code, a mode that has no folder gives an empty range instead of an
        // exception.
        for (const auto& file : std::filesystem::directory_iterator(ContentFolder() / "levels" / mode, ignored)) {
            // The index is a count and is not read from the file's name. The folder's order does
            // not matter, since n files give each index from 0 to n - 1 once.
            if (std::isdigit(file.path().filename().string().front())) levels.push_back({mode, index++});
        }
    }
    return levels;
}

class ShippedLevel : public PlaytestTest, public testing::WithParamInterface<Level> {};

TEST_P(ShippedLevel, IsWonWithItsOwnMovesWithinTenAttempts) {
    for (int attempt = 0; attempt < 10; ++attempt) {
        // The seed and the retry count move with the attempt: the first has seed 1 and count 0,
        // the last seed 10 and count 9. One win is enough.
        Launch(GetParam().Mode, {.Seed = attempt + 1});
        const Json state =
            Play({Format("pref CurrentLevelIndex {0}", GetParam().Index), Format("pref CoreRetryCount {0}", attempt),
                  "rule int UnlockMetaAfterLevel 9999", "start", "auto"});
        if (state["result"] == "won") return;
    }
    ADD_FAILURE() << "It was never won";
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevel, testing::ValuesIn(AllLevels()));

/// Seeds dealt beside their twins merge by themselves, so a merge level must ask for more than dealing alone brings.
class ShippedMergeLevel : public ShippedLevel {};

TEST_P(ShippedMergeLevel, IsNotWonByDealingAlone) {
    // Of the goal that got furthest, the share left on average.
    constexpr int LeastUndonePercent = 25;
    constexpr int Attempts = 10;
    int undone = 0;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        Launch(GetParam().Mode, {.Seed = attempt + 1});
        const Json state =
            Play({Format("pref CurrentLevelIndex {0}", GetParam().Index), Format("pref CoreRetryCount {0}", attempt),
                  "rule int UnlockMetaAfterLevel 9999", "start", "deal"});
        EXPECT_NE(state["result"], "won") << "attempt " << attempt + 1;
        undone += state["undone"].get<int>();
    }
    // The division drops the remainder: a sum of 249 over ten attempts gives 24 and fails, 250
    // gives 25 and passes.
    EXPECT_GE(undone / Attempts, LeastUndonePercent) << "dealing alone came too close";
}

// Tests belong to the suite that they name, so deriving from ShippedLevel does not run the winning
// test a second time for these levels.
INSTANTIATE_TEST_SUITE_P(Levels, ShippedMergeLevel, testing::ValuesIn([] {
                             std::vector<Level> levels = AllLevels();
                             std::erase_if(levels, [](const Level& level) { return level.Mode != "merge"; });
                             return levels;
                         }()));

}  // namespace
}  // namespace Nalvo::Testing
