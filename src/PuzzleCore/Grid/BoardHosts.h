#pragma once

#include "Engine/Tasks/Task.h"
#include "PuzzleCore/Grid/Model/ITile.h"

// The three things that the board needs from the layers above it.

namespace Nalvo::PuzzleCore::Grid {

/// Whoever spent a life on the level.
class ILifeKeeper {
public:
    virtual ~ILifeKeeper() = default;

    virtual void GiveLifeBack() = 0;

    /// The lives now, with those that grew back since they were last stored, which it stores.
    virtual int GetLives() = 0;
};

/// The cards shown before and after levels.
class IInfographics {
public:
    virtual ~IInfographics() = default;

    /// Shows a card, or the next one in turn when none is given, and completes when it is gone.
    virtual Task<> ShowInfoGraphAsync(Ref<Engine::Template> infographicTemplate, bool isLevelStart) = 0;
};

/// The prompts that teach the first levels.
class ITutorials {
public:
    virtual ~ITutorials() = default;

    virtual bool HasTutorialForLevelIndex(int currentLevelIndex) const = 0;

    /// Starts the steps of a level, counted from 1, and says whether it has any.
    virtual bool ShowTutorialStepForLevelNumber(const TileGrid& grid, int levelNumber,
                                                Handler<> onTutorialFinished) = 0;
    virtual void DestroyCurrentTutorial() = 0;

    virtual bool IsTutorialActive() const = 0;

    /// Whether one step is done and the next is not shown yet.
    virtual bool IsBetweenTutorialSteps() const = 0;

    /// Whether a tutorial runs with no prompt on screen, before its first step or between two. Only what a step
    /// teaches may reach the board, so the board takes no input then.
    virtual bool IsWaitingForPrompt() const = 0;

    /// The player used a control of the board that is no drag, such as the deal button. A step that teaches no
    /// gesture ends with it, as it does with a drag.
    virtual void OnBoardControlUsed() = 0;
};

}  // namespace Nalvo::PuzzleCore::Grid
