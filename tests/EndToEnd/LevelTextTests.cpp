/*
 * Gives a level two goals for each of two kinds, in both modes, and checks that the first of each
 * kind is kept and the others are refused with an error.
 */
#include "Support/PlaytestTest.h"

namespace Nalvo::Testing {
namespace {

using testing::ElementsAre;

class LevelText : public PlaytestTest, public testing::WithParamInterface<const char*> {};

// Found by fuzzing stacks and shift-merge: the error is the game's answer to such a level, not a fault.
TEST_P(LevelText, WithTwoGoalsOfOneKindPlaysTheFirstAndSaysWhyTheSecondIsNot) {
    Launch(GetParam());
    UseLevel(Json::parse(R"({
        "Goals": [{"GoalType": 1, "CollectAmount": 10}, {"GoalType": 601, "CollectAmount": 2},
                  {"GoalType": 1, "CollectAmount": 4}, {"GoalType": 601, "CollectAmount": 9}],
        "Grid": {"MovesAmount": 20, "GridWidth": 3, "GridHeight": 3, "GridBlocks": [1, 2, 3, 2, 605, 1, 3, 1, 2]},
        "SpawnParameters": [{"SpawnType": 3, "SpawnWeight": 100}]})"));
    const Json state = Play({"rule toggle DisableGravity 1", "start", "settle"});

    // The first amounts stand, 10 and 2, not the later 4 and 9 or a sum. The goal given as 601 is
    // listed as 605.
    EXPECT_EQ(state["goals"], Json::parse(R"({"1": 10, "605": 2})"));
    const char* refused = "Multiple addition of same goal not supported";
    // One error for each refused goal, the second 1 and the second 601.
    EXPECT_THAT(m_log.Messages(Engine::LogLevel::Error), ElementsAre(refused, refused));
    m_log.Clear();
}

INSTANTIATE_TEST_SUITE_P(Modes, LevelText, testing::Values("stacks", "shift-merge"));

}  // namespace
}  // namespace Nalvo::Testing
