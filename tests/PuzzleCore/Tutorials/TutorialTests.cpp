/*
 * Runs tutorials on a real board, with steps that come from a small table instead of the game's
 * content. StartLevel picks the level and loads its board, and the handler then shows the prompt
 * of the first step. Pointer input passes through the prompt, and whatever it lets by is recorded
 * in m_player.Calls, while step starts arrive as analytics signals in m_events. The tests follow a
 * step from its start to its end, on to the next one, or out of the level.
 */
#include "Engine/Platform/Headless/HeadlessPlatform.h"
#include "Engine/Rendering/SortingGroup.h"
#include "Engine/Scene/RectTransform.h"
#include "Engine/UI/Canvas.h"
#include "Puzzle/NimbrelWrapper/ServiceSignals.h"
#include "Puzzle/Utils/AppSignals.h"
#include "PuzzleCore/Game/PlayerData/PlayerData.h"
#include "PuzzleCore/Game/Progress/GameSignals.h"
#include "PuzzleCore/Grid/Views/SortingLayers.h"
#include "PuzzleCore/Tutorials/TutorialHandler.h"
#include "PuzzleCore/Views/ViewsTest.h"

namespace Nalvo::PuzzleCore::Tutorials {
namespace {

using Engine::PointerPhase;
using Grid::DynamicTutorialSignal;
using Grid::TutorialType;
using Puzzle::NimbrelWrapper::NimbrelAnalyticsEventSignal;
using testing::ElementsAre;
using testing::IsEmpty;

// Level 1 has two steps in a row, level 2 has a gap at step 3, and level 3 has a row without a
// template. The first step also lists cells outside the board, such as (40,-1) and columns -3 to
// -1, which must be ignored.
constexpr std::string_view Steps = R"({"tutorialSteps": [
    {"levelNumber": 1, "step": 1, "template": {"name": "Drag", "include": "templates/tutorials/drag",
        "components": {"SquareTileTutorialHighlight": {
            "highlightTiles": [{"x": 2, "y": 1}, {"x": 40, "y": -1}],
            "highlightTilesRect": [{"bottomLeft": {"x": -3, "y": 0}, "topRight": {"x": 1, "y": 0}}],
            "highlightBlockTypes": [606]}},
        "overrides": {"To": {"components": {"SquareTileInputPassThrough": {"x": 2, "y": 1}}}}}},
    {"levelNumber": 1, "step": 2, "template": {"name": "Free", "include": "templates/tutorials/free-play"}},
    {"levelNumber": 2, "step": 1, "template": {"name": "Free", "include": "templates/tutorials/free-play"}},
    {"levelNumber": 2, "step": 2, "template": {"name": "Tap", "include": "templates/tutorials/tap"}},
    {"levelNumber": 2, "step": 4, "template": {"name": "Never", "include": "templates/tutorials/tap"}},
    {"levelNumber": 3, "step": 1, "template": null}]})";

class TutorialTest : public Grid::ViewsTest {
protected:
    // Connected before a level starts, so that the event of its very first step is not missed.
    TutorialTest() : ViewsTest(Steps) { Signals::Connect<NimbrelAnalyticsEventSignal>({this, &TutorialTest::Note}); }

    // Levels count from 1 but the stored index from 0. The index is set before the load, and the
    // half second after it gives the first prompt time to appear.
    void StartLevel(int number, std::string_view picture = "606 1 2 / 2 3 . / 1 2 3") {
        PlayerData::SetInt(PlayerDataKeys::CurrentLevelIndex, number - 1);
        Load(picture);
        RunSeconds(0.5);
    }

    // Keeps only step starts, each as id, number and type, such as "level_1 1 core_level_static".
    void Note(const NimbrelAnalyticsEventSignal& event) {
        if (event.EventName != "tutorial_step_start") return;
        const auto& values = event.EventParams;
        m_events.push_back(Format("{0} {1} {2}", *values.Find("tutorial_step_id"), *values.Find("tutorial_step_number"),
                                  *values.Find("tutorial_type")));
    }

    std::vector<std::string> Prompts() const { return ActiveChildren(*m_tutorials->TutorialContainer()); }

    /// The board, with "^" for each cell of which something is drawn above the shade.
    std::string LiftedCells() const {
        std::string picture;
        // Goes from the top row down, so that the result reads like the board pictures.
        for (int y = m_board->Height() - 1; y >= 0; --y) {
            for (int x = 0; x < m_board->Width(); ++x) {
                const auto parts = CellObject(x, y).GetComponentsInChildren<Engine::Sortable>();
                const bool isLifted = std::ranges::any_of(parts, [](const auto& part) {
                    return part->GetSortingLayer().Name() == Grid::Views::SortingLayers::Lifted;
                });
                picture += isLifted ? '^' : '.';
            }
            if (y > 0) picture += '/';
        }
        return picture;
    }

    // Base classes are built before members, so the scene is already there when this looks for the
    // handler.
    Ref<TutorialHandler> m_tutorials = Engine::FindComponent<TutorialHandler>();
    std::vector<std::string> m_events;
};

// The taught drag goes from (0,0) to (2,1). A drag from another cell never starts. One from the
// right cell to a wrong target does start, but ends at (0,0), where it began, and the prompt
// stays.
TEST_F(TutorialTest, OnlyTheTaughtDragGetsThroughAndTheNextStepFollows) {
    StartLevel(1);
    Drag(CellPosition(1, 0), CellPosition(2, 1));
    EXPECT_THAT(m_player.Calls, IsEmpty());

    Drag(CellPosition(0, 0), CellPosition(1, 1));
    EXPECT_THAT(std::exchange(m_player.Calls, {}), ElementsAre("start (0,0)", "end (0,0)"));
    RunSeconds(1.0);
    EXPECT_THAT(Prompts(), ElementsAre("Drag"));

    Drag(CellPosition(0, 0), CellPosition(2, 1));
    EXPECT_THAT(m_player.Calls, ElementsAre("start (0,0)", "end (2,1)"));
    EXPECT_TRUE(m_tutorials->IsBetweenTutorialSteps());
    RunSeconds(1.0);
    EXPECT_THAT(Prompts(), ElementsAre("Free"));

    // Free play accepts any drag. It is the last step of the level, so the tutorial is over after
    // it.
    Drag(CellPosition(1, 0), CellPosition(1, 1));
    RunSeconds(0.2);
    EXPECT_THAT(Prompts(), IsEmpty());
    EXPECT_FALSE(m_tutorials->IsTutorialActive());
    EXPECT_THAT(m_events, ElementsAre("level_1 1 core_level_static", "level_1 2 core_level_static"));
}

TEST_F(TutorialTest, FreePlayLeadsOnOnceTheBoardIsIdleAndAGapInTheStepsEndsIt) {
    StartLevel(2);
    // A finger held down keeps the board busy, so even after a second the step has not moved on;
    // letting go does that.
    MovePointer(PointerPhase::Down, CellPosition(1, 1));
    RunSeconds(1.0);
    EXPECT_THAT(Prompts(), ElementsAre("Free"));
    MovePointer(PointerPhase::Up, CellPosition(1, 1));
    RunSeconds(1.0);
    EXPECT_THAT(Prompts(), ElementsAre("Tap"));

    m_player.Calls.clear();
    Tap(CellPosition(0, 0));
    RunSeconds(1.0);
    EXPECT_THAT(m_player.Calls, ElementsAre("start (0,0)", "end (0,0)"));
    // The table goes from step 2 to step 4. The missing number ends the tutorial, and step 4 is
    // not shown.
    EXPECT_THAT(Prompts(), IsEmpty());
    EXPECT_FALSE(m_tutorials->IsTutorialActive());
}

TEST_F(TutorialTest, NothingReachesTheBoardUntilTheNextPromptIsUp) {
    PlayerData::SetInt(PlayerDataKeys::CurrentLevelIndex, 0);
    Load("606 1 2 / 2 3 . / 1 2 3");
    // Sent right after the load, before the prompt is up, and must be held back already.
    Tap(CellPosition(1, 0));
    RunSeconds(0.5);
    Drag(CellPosition(0, 0), CellPosition(2, 1));
    // These taps fall between the two steps. A press that got through would leave a "start" in the
    // record, which the filter below does not remove.
    for (const auto& [x, y] : {std::pair{1, 0}, {2, 2}, {0, 1}}) Tap(CellPosition(x, y));
    // A release that no press began ends nothing.
    std::erase_if(m_player.Calls,
                  [](const std::string& call) { return call.starts_with("end") && call != "end (2,1)"; });
    EXPECT_THAT(std::exchange(m_player.Calls, {}), ElementsAre("start (0,0)", "end (2,1)"));

    RunSeconds(1.0);
    EXPECT_THAT(Prompts(), ElementsAre("Free"));
    Tap(CellPosition(1, 0));
    EXPECT_THAT(m_player.Calls, ElementsAre("start (1,0)", "end (1,0)"));
}

// A control beside the board sends no gesture through the prompt, so the handler has to be told of
// its use to end the step.
TEST_F(TutorialTest, AStepWithoutAGestureAlsoEndsWithAControlOfTheBoard) {
    StartLevel(2);
    EXPECT_THAT(Prompts(), ElementsAre("Free"));
    m_tutorials->OnBoardControlUsed();
    RunSeconds(1.0);
    EXPECT_THAT(Prompts(), ElementsAre("Tap"));
}

TEST_F(TutorialTest, ARowWithoutATemplateIsNoTutorial) {
    StartLevel(3);
    EXPECT_FALSE(m_tutorials->IsTutorialActive());
    // Takes the index, not the number: 2 is level 3, whose template is null, and 1 is level 2.
    EXPECT_FALSE(m_tutorials->HasTutorialForLevelIndex(2));
    EXPECT_TRUE(m_tutorials->HasTutorialForLevelIndex(1));
}

TEST_F(TutorialTest, ListedCellsStayLiftedThroughRebuildsAndAllComeDownAgain) {
    StartLevel(1);
    // Top row first: (0,2) holds the 606, (2,1) is listed, and (0,0) and (1,0) are what the board
    // leaves of the rectangle.
    EXPECT_EQ(LiftedCells(), "^../..^/^^.");

    // Fills the lifted cell (2,1) and rebuilds the visuals. The new parts must join the lifted
    // layer, or the block would vanish under the shade.
    m_board->PlaceBlockType(2, 1, Grid::BlockType::BlockOne, Grid::BaseLayer);
    m_board->UpdateAllGridTileVisuals(m_board->BaseGrid(), true);
    EXPECT_EQ(LiftedCells(), "^../..^/^^.");

    m_tutorials->DestroyCurrentTutorial();
    EXPECT_EQ(LiftedCells(), ".../.../...");
}

// On the smaller boards the taught target (2,1) does not exist, yet the area over the start cell
// must still be placed correctly.
TEST_F(TutorialTest, TheAreasCoverTheirCellsAtEveryScreenSizeAndOnASingleColumn) {
    for (const std::string_view board : {"1 2 3 / 2 3 1", "1 / 2", "1"}) {
        StartLevel(1, board);
        for (const glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(360, 800)}) {
            m_platform->Display().Resize(size, {{0.0f, 0.0f}, size});
            RunFrames();
            // Resizing the display alone does not announce the change here; the signal does, and
            // the frames after it let the layout catch up.
            Signals::Send(Puzzle::Utils::ScreenDimensionsChangedSignal{});
            RunFrames(2);

            const Engine::SceneObject& area = *m_tutorials->CurrentPrompt()->Find("From");
            EXPECT_LT(glm::distance(glm::vec2(area.Position()), CellPosition(0, 0)), 0.001f) << board;
            // Size times world scale is the width in world units, which must be 1, that of one
            // cell, whatever the screen.
            EXPECT_NEAR(area.Rect()->Size().x * area.WorldTransform().Scale().x, 1.0f, 0.001f) << board;
        }
    }
}

TEST_F(TutorialTest, ADynamicPromptLiftsTheHudEndsOnAPressAndNeverReturns) {
    StartLevel(3);
    const auto moves = FindObject("Moves")->GetComponent<Engine::Canvas>();
    Signals::Send(DynamicTutorialSignal{TutorialType::LowMovesAmount});
    RunSeconds(0.2);
    EXPECT_TRUE(moves->HasOwnSorting());

    MovePointer(PointerPhase::Down, CellPosition(1, 1));
    // No frame runs after the press: it takes the prompt away at once, puts the HUD back, and is
    // itself kept from the board.
    EXPECT_THAT(Prompts(), IsEmpty());
    EXPECT_FALSE(moves->HasOwnSorting());
    EXPECT_THAT(m_player.Calls, IsEmpty());

    // Asked for again, the prompt stays away because it was stored as seen. The single event, with
    // step number 0, shows that it started only once.
    Signals::Send(DynamicTutorialSignal{TutorialType::LowMovesAmount});
    RunSeconds(0.5);
    EXPECT_FALSE(m_tutorials->IsTutorialActive());
    EXPECT_EQ(PlayerData::GetInt("DynamicTutorial_LowMovesAmount"), 1);
    EXPECT_THAT(m_events, ElementsAre("level_3 0 core_level_dynamic"));
}

// Both signals arrive in the same frame, on top of the level's own first step. Only the last
// prompt may remain, and the cells lifted for that step must be down again.
TEST_F(TutorialTest, PromptsAskedForTogetherLeaveOnlyTheLast) {
    StartLevel(1);
    Signals::Send(DynamicTutorialSignal{TutorialType::LowMovesAmount});
    Signals::Send(DynamicTutorialSignal{TutorialType::Vangle});
    RunSeconds(0.5);
    EXPECT_THAT(Prompts(), ElementsAre("VanglePrompt"));
    EXPECT_EQ(LiftedCells(), ".../.../...");
}

TEST_F(TutorialTest, LeavingTheLevelAtAnyMomentLeavesNothingBehind) {
    // Between the two steps, while the second is on its way, and once it shows.
    for (int frames = 0; frames <= 40; frames += 4) {
        StartLevel(1);
        Drag(CellPosition(0, 0), CellPosition(2, 1));
        RunFrames(frames);
        Signals::Send(Game::GameStateSignal{Game::GameStateChange::LoadMeta, Game::GameStateChangeSource::None});
        RunSeconds(0.3);
        EXPECT_THAT(Prompts(), IsEmpty()) << frames;
        EXPECT_FALSE(m_tutorials->IsTutorialActive() || m_tutorials->IsBetweenTutorialSteps()) << frames;

        // Level 3 has no tutorial of its own, so an event noted now could only come from a step
        // that outlived level 1.
        m_events.clear();
        StartLevel(3);
        EXPECT_THAT(m_events, IsEmpty()) << frames;
    }
}

}  // namespace
}  // namespace Nalvo::PuzzleCore::Tutorials
