/*
 * Runs the board as a state machine with one step per tick. Update waits for m_nextGameTickTime,
 * ExecuteGameTick runs the step of m_tickAction, and the step returns the action for the next
 * tick. Work circles between Cascade, Collapse, BlockAction and PowerUps until nothing is left and
 * Idle follows. A drag diverts Idle, Cascade and Collapse to Drag. Steps that need a wait other
 * than the usual interval set it through TickIn.
 */
#include "PuzzleCore/Grid/SquareGrid.h"

#include <algorithm>

#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Puzzle/Utils/Audio/AudioSignals.h"
#include "PuzzleCore/Grid/IBlockActionHandler.h"

namespace Nalvo::PuzzleCore::Grid {

namespace {

constexpr int SmallestGroup = 2;
constexpr float CascadeVolume = 0.5f;
constexpr int StepsAfterPowerUps = 2;
constexpr int StepsBeforeWokenCascade = 3;

/// A refill can match itself for ever: with one colour, or when the planning spawner meets the same gaps again.
/// After this many clears without a rest the board stops looking, fills up, and waits for the player.
constexpr int MostClearsWithoutRest = 100;

}  // namespace

void SquareGrid::Update() {
    using enum GameTickAction;
    if (m_tickAction == NotLoaded) return;
    // During a drag the tick is due in every frame, so the board follows the player without
    // waiting for the interval.
    if ((m_tickAction == Idle || m_tickAction == Drag) && IsDragging()) TickIn(0.0);
    if (m_nextGameTickTime > Time::Now()) return;

    // Added to the due time rather than to now, so late frames do not slow the rhythm: due at 10.0
    // with an interval of 0.1, a frame at 10.03 still leads to 10.1. It comes before the step so
    // that TickIn inside the step can replace it.
    m_nextGameTickTime += m_gameTickStepInterval;
    ExecuteGameTick();
}

void SquareGrid::ExecuteGameTick() {
    // A step or its completion handler may end the level. The token taken beforehand shows that,
    // and the return below keeps nextTickAction from overwriting the state of a cleared or newly
    // loaded board.
    const CancellationToken level = LevelToken();
    // Copied before the step changes m_baseGrid, because block views are rebuilt where the type
    // differs from the previous one.
    if (m_tickAction != GameTickAction::Idle) m_previousTypeGrid = m_baseGrid;

    const GameTickAction nextTickAction = RunTickStep();
    OnCompletedGameTickAction(m_tickAction);
    if (level.IsCancelled()) return;

    // Must precede the exchange, because the hint logic compares nextTickAction with the action
    // just run.
    UpdateMoveHint(nextTickAction);
    m_previousTickAction = std::exchange(m_tickAction, nextTickAction);
}

GameTickAction SquareGrid::RunTickStep() {
    switch (m_tickAction) {
        using enum GameTickAction;
        case Idle: return TickIdle();
        case Cascade: return TickCascade();
        case Collapse: return TickCollapse();
        case BlockAction: return TickBlockAction();
        case PowerUps: return TickPowerUps();
        case Drag: return TickDrag();
        case LevelEnd: return TickLevelEnd();
        case NotLoaded: break;
    }
    return GameTickAction::NotLoaded;
}

GameTickAction SquareGrid::TickIdle() {
    m_clearsSinceRest = 0;
    // Comes before m_gridState is read, so that an end of the level brought about here is seen in
    // this same tick.
    m_goals->CheckIfOutOfMoves();
    if (m_gridState != GridState::Active) return GameTickAction::LevelEnd;
    if (IsDragging()) return GameTickAction::Drag;
    return std::exchange(m_requestedCollapse, false) ? GameTickAction::Collapse : GameTickAction::Idle;
}

GameTickAction SquareGrid::TickCascade() {
    if (IsDragging()) return GameTickAction::Drag;
    // The curve is read at the time since the first of several cascades in a row. A pass through
    // Collapse in between starts it at 0 again.
    if (m_previousTickAction != GameTickAction::Cascade) m_cascadeStartedTime = Time::Now();
    TickIn(m_cascadeVelocity.Evaluate(static_cast<float>(Time::Now() - m_cascadeStartedTime)));

    const bool moved = !IsGravityOff() && ApplyGravitySteps(false);
    if (!moved) m_forceExecuteCascade = false;
    const bool spawned = ApplySpawnLogic(false);

    if (moved) PlaySound(AudioClipEvent::Cascade, CascadeVolume);
    if (moved || spawned) RefreshViews(false);
    // A fall without a spawn goes to Collapse, where matches are tried before
    // ChooseWorkAfterCollapse sends the rest of the fall back here.
    return spawned ? GameTickAction::Cascade : GameTickAction::Collapse;
}

GameTickAction SquareGrid::TickCollapse() {
    if (IsDragging()) return GameTickAction::Drag;

    // Taken and reset at once, so that just the first collapse after a drag counts as the
    // player's.
    const bool playerInteraction = std::exchange(m_collapseFromDragging, false);
    if (m_clearsSinceRest >= MostClearsWithoutRest || !ApplyCollapseLogic(playerInteraction)) {
        return ChooseWorkAfterCollapse();
    }
    CountClear();
    TickIn(0.0);
    RefreshViews(false);
    return GameTickAction::BlockAction;
}

void SquareGrid::CountClear() {
    // The 100th clear logs the warning. TickCollapse then skips the search, so the count stands
    // still until TickIdle resets it.
    if (++m_clearsSinceRest < MostClearsWithoutRest) return;
    Log::Warning("The board has cleared {0} times without coming to rest, and stops there", m_clearsSinceRest);
}

// Both checks are dry runs that move nothing. Power-ups go first, then block actions, then falling
// and spawning, then a requested collapse; Idle is what remains.
GameTickAction SquareGrid::ChooseWorkAfterCollapse() {
    const bool canSpawn = ApplySpawnLogic(true);
    const bool canFall = !IsGravityOff() && ApplyGravitySteps(true);
    if (!canFall) m_forceExecuteCascade = false;

    if (m_squareGridPowerUpHandler->HasPowerUpsInActivationQueue()) {
        TickIn(FloatRule(RuleNames::PowerUpActivationDelay));
        return GameTickAction::PowerUps;
    }
    if (HasBlockActions()) return GameTickAction::BlockAction;
    if (canFall || canSpawn) {
        if (const float delay = FloatRule(RuleNames::CascadeDelay); delay > 0.0f) TickIn(delay);
        return GameTickAction::Cascade;
    }
    return std::exchange(m_requestedCollapse, false) ? GameTickAction::Collapse : GameTickAction::Idle;
}

GameTickAction SquareGrid::TickBlockAction() {
    const bool played = m_blockActionHandler && m_blockActionHandler->TryPlayAction();
    TickIn(FloatRule(RuleNames::BlockActionInterval));
    return played ? GameTickAction::BlockAction : GameTickAction::Collapse;
}

GameTickAction SquareGrid::TickPowerUps() {
    m_activatedPowerUpLastTick = ApplyPowerUpStep();
    if (m_activatedPowerUpLastTick) {
        // Comes on top of the interval that Update has already added: 0.1 and 0.25 make 0.35 after
        // the last due time.
        m_nextGameTickTime += m_powerUpActivationInterval;
        RefreshViews(true);
        return GameTickAction::PowerUps;
    }

    m_squareGridPowerUpHandler->CreatePowerUpsFromQueue();
    const bool hasActions = m_blockActionHandler && m_blockActionHandler->HasQueuedActions();
    TickIn(hasActions ? 0.0f : StepsAfterPowerUps * m_gameTickStepInterval);
    RefreshViews(true);
    return hasActions ? GameTickAction::BlockAction : GameTickAction::Cascade;
}

GameTickAction SquareGrid::TickDrag() {
    const bool isLevelOver = m_gridState != GridState::Active;
    const bool dragging = !isLevelOver && IsDragging();
    // The exchange finds the first tick of a drag, so that the handler is added once and not on
    // every tick.
    const bool wasDragging = std::exchange(m_wasDragging, dragging);
    if (dragging) {
        if (!wasDragging) OnValidateGridUpdate += {this, &SquareGrid::OnValidateGridUpdated};
        return GameTickAction::Drag;
    }

    OnValidateGridUpdate -= {this, &SquareGrid::OnValidateGridUpdated};
    if (isLevelOver) {
        const bool hasPowerUps = m_squareGridPowerUpHandler->HasPowerUpsInActivationQueue();
        return hasPowerUps ? GameTickAction::PowerUps : GameTickAction::Collapse;
    }
    TickIn(0.0);
    // Tells TickCollapse that the player caused this, so that ApplyCollapseLogic asks the drag
    // handler for the target block.
    m_collapseFromDragging = true;
    return GameTickAction::Collapse;
}

bool SquareGrid::ApplyGravitySteps(bool onlyValidate) {
    BlockGrid* const overlayGrid = IsRuleOn(RuleNames::EnableOverlayGravity) ? &m_overlayGrid : nullptr;
    return ApplyGravityStep(m_baseGrid, overlayGrid, onlyValidate);
}

bool SquareGrid::ApplySpawnLogic(bool onlyValidate) {
    return m_squareGridSpawner && m_squareGridSpawner->TrySpawn(*this, onlyValidate);
}

bool SquareGrid::ApplyCollapseLogic(bool playerInteraction) {
    if (!m_collapser) return false;
    if (IsRuleOn(RuleNames::MergeCollapse)) return m_collapser->TryMergeCollapse();
    if (IsRuleOn(RuleNames::TetrisCollapse)) return m_collapser->TryTetrisCollapse();

    // A rule of 0 or 1 still needs 2 blocks; a rule of 3 needs 3.
    const int minBlockAmount = std::max(SmallestGroup, IntRule(RuleNames::CollapseBlockMinAmount));
    const Ref<IGridDragHandler> handler = playerInteraction ? GridDragHandler() : nullptr;
    const SquareBlock target = handler ? handler->GetLastDragTargetBlock() : SquareBlock::Invalid;
    return m_collapser->TryCollapse(target, minBlockAmount, playerInteraction);
}

bool SquareGrid::ApplyPowerUpStep() {
    return m_squareGridPowerUpHandler->ActivateNextPowerUp(m_activatedPowerUpLastTick);
}

bool SquareGrid::IsDragging() const {
    const Ref<IGridDragHandler> handler = GridDragHandler();
    return handler && handler->IsDragging();
}

bool SquareGrid::IsGravityOff() const {
    return IsRuleOn(RuleNames::DisableGravity) && !m_forceExecuteCascade;
}

bool SquareGrid::HasBlockActions() const {
    return m_blockActionHandler &&
           (m_blockActionHandler->HasQueuedActions() || m_blockActionHandler->IsRunningAction());
}

bool SquareGrid::HasPendingWork() const {
    return HasLevel() && (m_requestedCollapse || HasBlockActions() || m_squareGridPowerUpHandler->IsBusy() ||
                          m_goals->IsCollectingPoints() || !m_levelStartFlow.IsCompleted());
}

bool SquareGrid::IsAtRest() const {
    // Two Idle actions in a row mean that an idle tick has run and found nothing to do.
    return m_tickAction == GameTickAction::Idle && m_previousTickAction == GameTickAction::Idle &&
           m_gridState == GridState::Active && !IsDragging() && !HasPendingWork();
}

void SquareGrid::TickIn(double seconds) {
    m_nextGameTickTime = Time::Now() + seconds;
}

void SquareGrid::PauseExecutionFor(float pauseDuration) {
    if (!IsTickStopped()) TickIn(pauseDuration);
}

void SquareGrid::CheckCascade() {
    if (m_tickAction != GameTickAction::Idle) return;
    m_tickAction = GameTickAction::Cascade;
    TickIn(StepsBeforeWokenCascade * m_gameTickStepInterval);
}

void SquareGrid::UpdateMoveHint(GameTickAction nextTickAction) {
    if (!m_matchHelpVisualiser) return;
    ResolveBestMatchHelperTime(nextTickAction);
    if (Time::Now() <= m_showBestMatchTime) return;
    m_showBestMatchTime = Never;
    m_matchHelpVisualiser->VisualiseBestMatch(*this);
}

void SquareGrid::ResolveBestMatchHelperTime(GameTickAction nextTickAction) {
    if (!CurrentRule()->HasIntRule(RuleNames::ActivateHelpSeconds)) return;
    const double dueTime = Time::Now() + IntRule(RuleNames::ActivateHelpSeconds);

    // While a tutorial runs, each tick pushes the hint further off. Otherwise entering Idle sets
    // the time and leaving it removes the time: with 5 seconds, entering at 20 makes the hint due
    // at 25, and leaving at 23 cancels it.
    if (IsTutorialActive()) m_showBestMatchTime = dueTime;
    if (nextTickAction == m_tickAction) return;
    if (m_tickAction == GameTickAction::Idle) m_showBestMatchTime = Never;
    if (nextTickAction == GameTickAction::Idle) m_showBestMatchTime = dueTime;
}

void SquareGrid::OnFloatRuleChanged(const Rules::GameRules::Rule<float>& rule) {
    Log::Info("OnFloatRuleChanged {0} into {1}", rule.GetName(), rule.GetState());
    if (rule.GetName() == RuleNames::GravityStepInterval) UpdateGameTickInterval(rule.GetState());
    if (rule.GetName() == RuleNames::PowerUpActivationInterval) UpdatePowerUpActivationInterval(rule.GetState());
}

void SquareGrid::UpdateGameTickInterval(float newValue) {
    m_gameTickStepInterval = newValue;
    // Counts the new interval from now instead of waiting out the old one.
    PauseExecutionFor(newValue);
}

void SquareGrid::ReshuffleGrid() {
    if (!HasLevel()) return;
    // The shuffle itself just empties the matchable cells; the ticks that follow let the spawner
    // fill them. Other blocks keep their places.
    for (const auto [x, y] : m_baseGrid.Cells()) {
        if (SquareGridBlockChecks::IsMatchable(GetSquareBlock(x, y, false).Type)) {
            SquareGridHelper::SetEmptyBlock(x, y, m_baseGrid);
        }
    }
    UpdateAllGridTileVisuals(m_baseGrid, false);
    ShowMessage(nullptr, "No valid moves\nShuffling the board").Forget();
    RequestCollapse();
}

}  // namespace Nalvo::PuzzleCore::Grid
