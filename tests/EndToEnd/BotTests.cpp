/*
 * Lets simulated players loose on the game and checks what they do. The UI bot is watched through
 * the information log, where its taps are counted, so clearing the log marks the start of a
 * measurement. The shift-merge player is only asked which move it would make, while the hint
 * helper really performs its drag on the board.
 */
#include "Puzzle/MockUtils/MockPlayer.h"
#include "PuzzleCore/DebugMenu/DebugPanel.h"
#include "PuzzleCore/Grid/SquareGrid.h"
#include "PuzzleCore/Grid/Visualisers/MatchHelpVisualiser.h"
#include "Support/ModeTest.h"
#include "Support/PlaytestTest.h"
#include "playtest/Players/ShiftMergePlayer.h"

namespace Nalvo::Testing {
namespace {

class UiBot : public PlaytestTest, public testing::WithParamInterface<std::string_view> {
protected:
    /// How many times the bot has tapped a button of that name, as far back as the log is kept.
    std::ptrdiff_t TapsOn(const std::string& name) const {
        // The match is by substring, so a name that begins a longer one counts the taps on both:
        // "Close" would also count "Tapping CloseButton".
        return std::ranges::count_if(m_log.Messages(Engine::LogLevel::Information), [&](const std::string& message) {
            return message.find("Tapping " + name) != std::string::npos;
        });
    }
};

TEST_P(UiBot, PressesButtonsForTenMinutesWithoutLeavingTheGame) {
    Launch(GetParam(), {.StartsServices = true});
    const Json state = Play({"pref CurrentLevelIndex 6", "pref PlayerDataFlags 1", "start"});
    Puzzle::MockUtils::MockPlayer::Instance()->ToggleMocking(true);
    const Json later = Play({"wait 600"});

    EXPECT_GT(TapsOn(""), 500);
    EXPECT_THAT(later["events"].dump(), testing::HasSubstr("level_start"));
    EXPECT_FALSE(m_driver->GetSession().Platform().IsQuitRequested());
    EXPECT_THAT(m_driver->GetSession().Platform().OpenedUrls(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Modes, UiBot, testing::ValuesIn(App::GameModes));

TEST_F(UiBot, RunsOnWhenItsSceneGoesInTheMiddleOfATap) {
    Launch("shape-hand");
    Play({"rule toggle UIBot 1", "pref CurrentLevelIndex 6", "start"});
    // Steps in slices of 0.02 seconds until a tap is logged, so that the scene is replaced right
    // after a tap and not during a rest.
    for (m_log.Clear(); TapsOn("") == 0;) Play({"wait 0.02"});

    Engine::World::Current().LoadScene("Main");
    // Cleared after the load, so that only taps made in the new scene are counted.
    m_log.Clear();
    Play({"wait 3.5"});

    // An exact count catches both a bot that stopped with its old scene and one that now runs
    // twice.
    EXPECT_EQ(TapsOn(""), 3 * Puzzle::MockUtils::MockPlayer::TapCount);
}

TEST_F(UiBot, RestsWhileTheDebugPanelIsOpen) {
    Launch("shape-hand");
    Play({"rule toggle UIBot 1", "pref CurrentLevelIndex 6", "start"});
    const auto panel = Engine::FindComponent<PuzzleCore::DebugMenu::DebugPanel>();
    panel->ShowDebugMenu();
    m_log.Clear();
    Play({"wait 3"});
    EXPECT_EQ(TapsOn(""), 0);

    panel->HideDebugMenu();
    Play({"wait 1"});
    EXPECT_GT(TapsOn(""), 0);
}

class ShiftMergeBot : public ModeTest {
protected:
    ShiftMergeBot() : ModeTest("shift-merge") {}
};

// The bomb takes the wanted 6 with either outline, and with the tips it can take two blocks more besides.
TEST_F(ShiftMergeBot, AimsABombAsTheRulesShapeItsBlast) {
    // The bomb starts in column 6 and the wanted 6 lies in column 0. The expected target is one
    // column away from it with shape 0 and two columns away with shape 1.
    const struct {
        const char* Rule;
        int Column;
    } cases[] = {{"int BombExplosionShape 0", 1}, {"int BombExplosionShape 1", 2}};
    for (const auto& [rule, column] : cases) {
        SCOPED_TRACE(rule);
        Begin("200 200 200 200 200 200 200 / 6 1 2 1 2 1 103 / 200 200 200 200 200 200 200", 10, {rule});

        const std::optional<Playtest::Move> move = Playtest::ShiftMergePlayer().ChooseMove(Board());
        // This has to stop the test on failure, because the lines below read the move as a
        // DragCell.
        ASSERT_TRUE(move && std::holds_alternative<Playtest::DragCell>(*move));
        EXPECT_EQ(std::get<Playtest::DragCell>(*move).From, (PuzzleCore::Grid::GridCoordinate{6, 1}));
        EXPECT_EQ(std::get<Playtest::DragCell>(*move).To, (PuzzleCore::Grid::GridCoordinate{column, 1}));
    }
}

using HintBot = PlaytestTest;

TEST_F(HintBot, PlaysTheHintedMoveWithASimulatedDrag) {
    Launch("shift-merge");
    UseLevel(Json::parse(R"({
        "Goals": [{"GoalType": 1, "CollectAmount": 99}], "SpawnParameters": [{"SpawnType": 6, "SpawnWeight": 0}],
        "Grid": {"MovesAmount": 9, "GridWidth": 7, "GridHeight": 1, "GridBlocks": [1, 1, 1, 1, 2, 3, 1]}})"));
    Play({"rule float FingerVerticalOffset 1", "rule int ActivateHelpSeconds 1", "start", "wait 3"});

    const auto hint = Engine::FindComponent<PuzzleCore::Grid::MatchHelpVisualiser>();
    // The task is not awaited; the frames of the wait below carry the drag out.
    hint->SimulateDragAsync(m_driver->GetSession().Board(), false).Forget();
    const Json state = Play({"wait 2.5"});

    EXPECT_EQ(state["moves"], 8);
    // Five blocks of type 1 are on the board, but the one landed on is replaced, so four clear: 99
    // - 4 = 95.
    EXPECT_EQ(state["goals"]["1"], 95) << "the lone fendle lands on the first of the four, which then clear";
}

}  // namespace
}  // namespace Nalvo::Testing
