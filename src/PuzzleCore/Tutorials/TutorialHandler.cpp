/*
 * Runs the prompts laid over the board as a small state machine driven by the board's ticks. A
 * start, by level number or by a dynamic signal, finds a template and launches a coroutine that
 * waits a moment, instantiates the prompt, applies its highlights, places its input areas and last
 * its bubble. The step then ends through a completed gesture or through a drag, and the next idle
 * tick either plays the following step or finishes. The two waiting flags carry that state from
 * tick to tick, and the stored tile grid is what highlights, areas and bubble are all measured
 * against.
 */
#include "PuzzleCore/Tutorials/TutorialHandler.h"

#include <algorithm>

#include "Engine/Core/Errors.h"
#include "Engine/Core/Format.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Scene/Fields.h"
#include "Engine/Scene/RectTransform.h"
#include "Engine/Scene/Template.h"
#include "Engine/Scene/World.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Puzzle/Utils/AnimateTransform.h"
#include "Puzzle/Utils/UI/UIBackground.h"
#include "PuzzleCore/Analytics/AnalyticsHelper.h"
#include "PuzzleCore/Game/PlayerData/PlayerData.h"
#include "PuzzleCore/Tutorials/SquareTileInputPassThrough.h"
#include "PuzzleCore/Tutorials/SquareTileTutorialHighlight.h"
#include "PuzzleCore/Tutorials/TutorialBubble.h"

namespace Nalvo::PuzzleCore::Tutorials {

using Engine::Bounds;
using Engine::SceneObject;
using Engine::Template;
using Grid::GameTickAction;
using Puzzle::Utils::ScreenDimensionsChangedSignal;

namespace {

constexpr float PromptDelay = 0.1f;

}

void TutorialStep::Describe(Engine::Fields& fields) {
    fields("levelNumber", LevelNumber);
    fields("step", Step);
    fields("template", Template);
}

void DynamicTutorialStep::Describe(Engine::Fields& fields) {
    fields("type", Type);
    fields("template", Template);
}

void TutorialHandler::Describe(Engine::Fields& fields) {
    fields.Required("squareGrid", m_squareGrid);
    fields.Required("camera", m_camera);
    fields.Required("canvasRectTransform", m_canvasRectTransform);
    fields("tutorialSteps", m_tutorialSteps);
    fields("dynamicTutorials", m_dynamicTutorials);
    fields("createTutorialContainerParent", m_createTutorialContainerParent);
    fields("playerHandSlotsCanvas", m_playerHandSlotsCanvas);
    fields("tutorialContainer", m_tutorialContainer);
}

void TutorialHandler::Awake() {
    // Comes first because prompts are parented to this container; a container made here replaces
    // one set in the fields.
    if (m_createTutorialContainerParent) CreateTutorialContainerParent();

    m_squareGrid->OnCompletedGameTickAction += {this, &TutorialHandler::OnCompletedTickAction};
    // Redrawn blocks get the highlight applied again for as long as a prompt is up.
    m_squareGrid->OnUpdatedBlockVisuals += {this, &TutorialHandler::OnUpdatedBlockVisuals};
    m_squareGrid->OnGridCleared += {this, &TutorialHandler::AbandonTutorial};
    Signals::Connect<Grid::DynamicTutorialSignal>({this, &TutorialHandler::OnDynamicTutorialSignal});
    Signals::Connect<ScreenDimensionsChangedSignal>({this, &TutorialHandler::OnScreenDimensionsChangedSignal});
}

void TutorialHandler::CreateTutorialContainerParent() {
    m_tutorialContainer = Engine::CreateObject("_TutorialContainer", m_createTutorialContainerParent);
    m_tutorialContainer->AddComponent<Engine::Canvas>();
}

// ---- Starting a tutorial

bool TutorialHandler::HasTutorialForLevelIndex(int currentLevelIndex) const {
    // Rows count levels from 1 and the caller from 0, so a row for level 5 matches index 4. A row
    // for any step of the level is enough.
    return std::ranges::any_of(m_tutorialSteps, [currentLevelIndex](const TutorialStep& row) {
        return row.Template && row.LevelNumber - 1 == currentLevelIndex;
    });
}

bool TutorialHandler::ShowTutorialStepForLevelNumber(const Grid::TileGrid& grid, int levelNumber,
                                                     Handler<> onTutorialFinished) {
    m_tileGrid = grid;
    m_currentLevel = levelNumber;
    m_currentStep = 1;
    m_currentTutorialType = TutorialType::Default;
    if (!m_tutorialSteps.empty()) m_onTutorialFinished = std::move(onTutorialFinished);

    // The tutorial counts as active from here on, although its prompt appears only after
    // PromptDelay; IsWaitingForPrompt covers that gap.
    m_isTutorialActive = TryPlayTutorialStep(m_currentLevel, m_currentStep);
    return m_isTutorialActive;
}

Ref<Template> TutorialHandler::FindStep(int level, int step) const {
    // The first matching row wins, and a row without a template counts as absent. Steps must
    // follow without a gap: with steps 1, 2 and 4, the tutorial ends after 2.
    for (const TutorialStep& row : m_tutorialSteps) {
        if (row.Template && row.LevelNumber == level && row.Step == step) return row.Template;
    }
    return nullptr;
}

bool TutorialHandler::HasNextTutorial(int currentLevel, int currentStep) const {
    return static_cast<bool>(FindStep(currentLevel, currentStep));
}

bool TutorialHandler::TryPlayTutorialStep(int currentLevel, int currentStep) {
    const Ref<Template> prompt = FindStep(currentLevel, currentStep);
    if (!prompt) return false;
    SendTutorialStepStartAnalytics("static", currentStep);
    // The coroutine is left to run by itself, so true means that a prompt was found, not that it
    // is on screen yet.
    ShowTutorialStep(prompt, PromptDelay).Forget();
    return true;
}

void TutorialHandler::OnDynamicTutorialSignal(const Grid::DynamicTutorialSignal& data) {
    const std::string shownKey = Format("DynamicTutorial_{0}", data.TutorialType);
    if (PlayerData::GetInt(shownKey) > 0) return;
    // Stored before the prompt is shown, so a second signal of the same type stops at the test
    // above, even during the delay.
    PlayerData::SetInt(shownKey, 1);

    m_tileGrid = m_squareGrid->GetTileGrid();
    m_currentTutorialType = data.TutorialType;
    m_isTutorialActive = TryPlayDynamicTutorial(data.TutorialType);
}

bool TutorialHandler::TryPlayDynamicTutorial(TutorialType tutorialType) {
    for (const DynamicTutorialStep& row : m_dynamicTutorials) {
        if (!row.Template || row.Type != tutorialType) continue;
        // Dynamic prompts report step 0, which sets them apart from authored steps, counted from
        // 1.
        SendTutorialStepStartAnalytics("dynamic", 0);
        ShowTutorialStep(row.Template, PromptDelay).Forget();
        return true;
    }
    return false;
}

void TutorialHandler::SendTutorialStepStartAnalytics(std::string_view tutorialType, int currentStep) {
    Engine::RunGuarded([&] {
        // The level comes from the saved progress, not from m_currentLevel, which a dynamic
        // tutorial does not set. Index 4 is reported as "level_5".
        const std::int64_t levelIndex = PlayerData::GetInt(PlayerDataKeys::CurrentLevelIndex);
        const AnalyticsHelper::Parameters parameters{{"tutorial_step_id", Format("level_{0}", levelIndex + 1)},
                                                     {"tutorial_step_number", Format("{0}", currentStep)},
                                                     {"tutorial_type", Format("core_level_{0}", tutorialType)}};
        AnalyticsHelper::SendAnalytics("tutorial_step_start", parameters);
    });
}

// ---- The prompt

Task<> TutorialHandler::ShowTutorialStep(Ref<Template> prompt, float delayInSeconds) {
    // What the prompt before this one was waiting for must not end this one.
    DestroyCurrentTutorial();
    m_waitingForDragAction = false;
    m_waitingForIdleAction = false;

    // The token is taken after DestroyCurrentTutorial has restarted its source, so it belongs to
    // this prompt. Any later call to DestroyCurrentTutorial then ends this coroutine during the
    // delay, before it instantiates anything.
    co_await EndWith(m_pendingPrompt.Token());
    if (delayInSeconds > 0.0f) co_await DelaySeconds(delayInSeconds);

    m_waitingToShowNextStep = false;
    m_currentTutorialSceneObject = Engine::Instantiate(prompt, TutorialContainer());
    UpdateTutorialHighlights(false);
    // The areas are placed before the bubble, because PlaceBubble measures them and their targets.
    AwaitGesture(PlaceInputAreas());
    PlaceBubble();
}

std::vector<Ref<SquareTileInputPassThrough>> TutorialHandler::PlaceInputAreas() const {
    auto areas = m_currentTutorialSceneObject->GetComponentsInChildren<SquareTileInputPassThrough>();
    for (const auto& area : areas) area->Setup(m_squareGrid, *m_camera, *m_canvasRectTransform, m_tileGrid);
    // Only now does every target have both its size and its collider.
    for (const auto& area : areas) area->UpdateCollider();
    return areas;
}

void TutorialHandler::AwaitGesture(const std::vector<Ref<SquareTileInputPassThrough>>& areas) {
    m_currentStepDone = false;
    // Waiting for a drag is the default. One area with a target or a tap to continue is enough to
    // turn it off, and the step then ends through that area instead. With several such areas, the
    // first to finish ends the step.
    m_waitingForDragAction = true;
    for (const auto& area : areas) {
        if (!area->Target() && !area->TapToContinue()) continue;
        m_waitingForDragAction = false;
        area->OnDragDone += {this, &TutorialHandler::CurrentStepDone};
    }
}

void TutorialHandler::PlaceBubble() const {
    SceneObject& prompt = *m_currentTutorialSceneObject;
    const Ref<TutorialBubble> bubble = prompt.GetComponentInChildren<TutorialBubble>();
    if (!bubble) return;

    // The whole board, for what a step teaches is on it, and the blocks that the goals count too.
    std::vector<Bounds> board;
    // An empty grid yields no board rectangles, and the bubble then heeds only the parts in
    // keptClear.
    if (m_tileGrid.CellCount() > 0) {
        // An outer cell's share of the frame round the board goes with it.
        constexpr float FrameShare = 0.3f;
        // Each cell reaches 0.5 + 0.3 = 0.8 of a pitch from its middle. At a pitch of 100 that is
        // 80 each way, so neighbours overlap without a gap and the outer cells extend 30 past
        // their own edge.
        const glm::vec2 half((0.5f + FrameShare) * SquareTileInputPassThrough::CellPitch(m_tileGrid));
        for (const Ref<Grid::ITile>& tile : m_tileGrid) {
            if (!tile || tile->GetBlockType() == Grid::BlockType::HideTile) continue;
            const glm::vec2 middle(tile->Self()->Position());
            board.push_back({middle - half, middle + half});
        }
    }
    std::vector<Bounds> keptClear;
    if (const auto highlight = prompt.GetComponent<SquareTileTutorialHighlight>()) {
        highlight->AddLiftedAreas(*this, m_tileGrid, keptClear);
    }
    // Where the taught gesture starts and ends, a cell or a hand slot.
    for (const auto& area : prompt.GetComponentsInChildren<SquareTileInputPassThrough>()) {
        if (!area->Target()) continue;
        keptClear.push_back(WorldBoundsOf(area->Owner()));
        keptClear.push_back(WorldBoundsOf(*area->Target()));
    }
    // A mark that stands still, such as a pointer at a button. The shade covers all, and a moving pointer goes from the
    // start of the gesture to its end.
    for (const auto& mark : prompt.ChildList()) {
        // The bubble itself is left out, or it would have to keep clear of its own rectangle.
        if (mark.get() == &bubble->Owner() || !mark->IsActive() || !mark->Rect() ||
            !mark->GetComponent<Engine::Image>() || mark->GetComponent<Puzzle::Utils::UI::UIBackground>() ||
            mark->GetComponent<Puzzle::Utils::AnimateTransform>())
            continue;
        keptClear.push_back(WorldBoundsOf(*mark));
    }

    // The safe area is in screen units and the gathered rectangles are in world units, so its
    // corners are converted first. The board goes in as the weaker wish, which gives way when no
    // place is clear of everything.
    const Engine::View view = Engine::Camera::ScreenView();
    const Bounds safeArea = Engine::Platform::Current().Display().SafeArea();
    bubble->KeepClearOf(keptClear, {view.ScreenToWorld(safeArea.Min), view.ScreenToWorld(safeArea.Max)}, board);
}

void TutorialHandler::UpdateTutorialHighlights(bool reset) const {
    // Block visuals may be updated while no prompt is up, between two steps or outside a tutorial.
    if (!m_currentTutorialSceneObject) return;
    if (const auto highlight = m_currentTutorialSceneObject->GetComponent<SquareTileTutorialHighlight>()) {
        highlight->ApplyHighlight(*this, m_tileGrid, reset);
    }
}

void TutorialHandler::OnScreenDimensionsChangedSignal(const ScreenDimensionsChangedSignal& /*data*/) {
    UpdateTutorialStepPositions().Forget();
}

Task<> TutorialHandler::UpdateTutorialStepPositions() {
    // The board fits its camera on the same signal.
    co_await NextFrame();
    // The prompt may have been taken away during the frame's wait.
    if (!m_currentTutorialSceneObject) co_return;
    // AwaitGesture is not repeated here: it would subscribe to the areas again and clear
    // m_currentStepDone for a step already under way.
    PlaceInputAreas();
    PlaceBubble();
}

void TutorialHandler::DestroyCurrentTutorial() {
    m_pendingPrompt.Restart();
    // Must precede the destruction, since the highlight that undoes the lifting is a component of
    // the prompt itself.
    UpdateTutorialHighlights(true);
    Engine::Destroy(std::exchange(m_currentTutorialSceneObject, nullptr));
}

// ---- Moving on

void TutorialHandler::CurrentStepDone() {
    // A prompt lasts to the end of the frame, long enough for a second finger.
    if (std::exchange(m_currentStepDone, true)) return;
    ++m_currentStep;
    DestroyCurrentTutorial();
    // Reached from a gesture, this leaves the next step to the coming idle tick. Reached from
    // HandleIdleAction, that method clears the flag again.
    m_waitingForIdleAction = true;
    m_waitingToShowNextStep = true;
}

void TutorialHandler::OnCompletedTickAction(GameTickAction action) {
    if (action == GameTickAction::Drag) HandleDragAction();
    if (action == GameTickAction::Idle) HandleIdleAction();
}

void TutorialHandler::HandleDragAction() {
    // Disarms the wait as it tests it, so further drags or board controls in the same step do
    // nothing.
    if (!std::exchange(m_waitingForDragAction, false)) return;

    // With steps 1 and 2 authored, a drag in step 1 finds step 2 and waits for idle, its prompt
    // still up. A drag in step 2 finds no step 3 and finishes at once. A dynamic prompt waits for
    // idle in either case.
    if (m_currentTutorialType != TutorialType::Default || HasNextTutorial(m_currentLevel, m_currentStep + 1)) {
        m_waitingForIdleAction = true;
    } else {
        DestroyCurrentTutorial();
        FinishTutorial();
    }
}

void TutorialHandler::HandleIdleAction() {
    if (!m_waitingForIdleAction) return;
    // After a gesture this returns at once, for the step is already done and counted. After a drag
    // it does the whole work: it advances the step and removes the prompt. It must run before the
    // flag is cleared below, because it sets that flag.
    CurrentStepDone();
    m_waitingForIdleAction = false;

    // A dynamic tutorial is a single prompt and never looks for a following step. For the others,
    // m_currentStep already names the next one.
    const bool goesOn =
        m_currentTutorialType == TutorialType::Default && TryPlayTutorialStep(m_currentLevel, m_currentStep);
    if (!goesOn) FinishTutorial();
}

void TutorialHandler::FinishTutorial() {
    // Cleared before the handler runs, so a handler that asks sees no active tutorial, and one
    // that starts another does not have its flag overwritten.
    m_isTutorialActive = false;
    m_onTutorialFinished();
}

// Runs when the grid is cleared. It drops the prompt, the grid and all waiting, and does not call
// the finish handler, since the tutorial was not completed.
void TutorialHandler::AbandonTutorial() {
    DestroyCurrentTutorial();
    m_tileGrid = {};
    m_isTutorialActive = false;
    m_waitingForDragAction = false;
    m_waitingForIdleAction = false;
    m_waitingToShowNextStep = false;
}

}  // namespace Nalvo::PuzzleCore::Tutorials
