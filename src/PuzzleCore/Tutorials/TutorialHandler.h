#pragma once

#include <vector>

#include "Engine/Scene/Component.h"
#include "Puzzle/Utils/AppSignals.h"
#include "PuzzleCore/Grid/BoardHosts.h"
#include "PuzzleCore/Grid/BoardSignals.h"
#include "PuzzleCore/Grid/SquareGrid.h"

namespace Nalvo::Engine {
class Canvas;
class RectTransform;
}  // namespace Nalvo::Engine

namespace Nalvo::PuzzleCore::Tutorials {

class SquareTileInputPassThrough;

/// The prompt of one step of a level. Both numbers count from 1.
struct TutorialStep {
    void Describe(Engine::Fields& fields);

    int LevelNumber = 0;
    int Step = 0;
    Ref<Engine::Template> Template;
};

/// The prompt that explains a situation, the first time that the player meets it.
struct DynamicTutorialStep {
    void Describe(Engine::Fields& fields);

    Grid::TutorialType Type = Grid::TutorialType::Default;
    Ref<Engine::Template> Template;
};

/// Lays prompts over the board, one at a time. A step is done when its taught gesture completes or, if it teaches none,
/// when the player next drags; the following step is shown once the board is idle again.
class TutorialHandler final : public Engine::Component, public Grid::ITutorials {
public:
    using TutorialType = Grid::TutorialType;

    void Describe(Engine::Fields& fields) override;

    bool HasTutorialForLevelIndex(int currentLevelIndex) const override;
    bool ShowTutorialStepForLevelNumber(const Grid::TileGrid& grid, int levelNumber,
                                        Handler<> onTutorialFinished) override;
    /// Takes away the prompt that is on screen or about to be, and lowers what it lifted.
    void DestroyCurrentTutorial() override;
    bool IsTutorialActive() const override { return m_isTutorialActive; }
    bool IsBetweenTutorialSteps() const override { return m_waitingToShowNextStep; }
    bool IsWaitingForPrompt() const override { return m_isTutorialActive && !m_currentTutorialSceneObject; }
    void OnBoardControlUsed() override { HandleDragAction(); }

    const Ref<Grid::SquareGrid>& Board() const { return m_squareGrid; }
    const Ref<Engine::Canvas>& PlayerHandSlotsCanvas() const { return m_playerHandSlotsCanvas; }
    /// The parent of the prompts.
    Ref<Engine::SceneObject> TutorialContainer() const { return m_tutorialContainer ? m_tutorialContainer : &Owner(); }
    /// The prompt on screen, if any.
    const Ref<Engine::SceneObject>& CurrentPrompt() const { return m_currentTutorialSceneObject; }

private:
    void Awake() override;
    void CreateTutorialContainerParent();

    Ref<Engine::Template> FindStep(int level, int step) const;
    bool HasNextTutorial(int currentLevel, int currentStep) const;
    bool TryPlayTutorialStep(int currentLevel, int currentStep);
    bool TryPlayDynamicTutorial(TutorialType tutorialType);
    void OnDynamicTutorialSignal(const Grid::DynamicTutorialSignal& data);
    static void SendTutorialStepStartAnalytics(std::string_view tutorialType, int currentStep);

    Task<> ShowTutorialStep(Ref<Engine::Template> prompt, float delayInSeconds);
    std::vector<Ref<SquareTileInputPassThrough>> PlaceInputAreas() const;
    void AwaitGesture(const std::vector<Ref<SquareTileInputPassThrough>>& areas);
    /// Moves the prompt's bubble off what the step lifts or asks for.
    void PlaceBubble() const;
    void UpdateTutorialHighlights(bool reset) const;
    void OnUpdatedBlockVisuals() const { UpdateTutorialHighlights(false); }
    void OnScreenDimensionsChangedSignal(const Puzzle::Utils::ScreenDimensionsChangedSignal& data);
    Task<> UpdateTutorialStepPositions();

    void CurrentStepDone();
    void OnCompletedTickAction(Grid::GameTickAction action);
    void HandleDragAction();
    void HandleIdleAction();
    void FinishTutorial();
    void AbandonTutorial();

    Ref<Grid::SquareGrid> m_squareGrid;
    Ref<Engine::Camera> m_camera;
    Ref<Engine::RectTransform> m_canvasRectTransform;
    std::vector<TutorialStep> m_tutorialSteps;
    std::vector<DynamicTutorialStep> m_dynamicTutorials;
    Ref<Engine::SceneObject> m_createTutorialContainerParent;  ///< where to make a container, if one is wanted
    Ref<Engine::Canvas> m_playerHandSlotsCanvas;
    Ref<Engine::SceneObject> m_tutorialContainer;

    TutorialType m_currentTutorialType = TutorialType::Default;
    Grid::TileGrid m_tileGrid;
    int m_currentLevel = 0;
    int m_currentStep = 0;
    bool m_waitingForIdleAction = false;  ///< the tutorial moves on at the next idle tick
    bool m_waitingForDragAction = false;  ///< the step ends at the next drag tick
    bool m_isTutorialActive = false;
    bool m_currentStepDone = false;
    bool m_waitingToShowNextStep = false;
    Ref<Engine::SceneObject> m_currentTutorialSceneObject;
    CancellationSource m_pendingPrompt;
    Handler<> m_onTutorialFinished;
};

}  // namespace Nalvo::PuzzleCore::Tutorials
