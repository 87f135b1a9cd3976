/*
 * Puts a level on the board and takes it off again, driven by GameStateSignal. LoadCore leads to
 * ReloadGrid, which sets up spawner, handlers and collapser on the first load and afterwards just
 * clears and refills the board. InitializeGrid picks and mends the level data, and BuildLevel lays
 * out grids, spawner, tiles, goals and rules in an order that its later steps depend on. Other
 * state changes end in ClearTiles, which ends the old level's work before it destroys the tiles.
 */
#include "PuzzleCore/Grid/SquareGrid.h"

#include <algorithm>

#include "Engine/Core/Log.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Scene/World.h"
#include "Engine/UI/Text.h"
#include "Puzzle/Utils/AppSignals.h"
#include "Puzzle/Utils/Audio/AudioSignals.h"
#include "PuzzleCore/Analytics/AnalyticsHelper.h"
#include "PuzzleCore/Game/PlayerData/PlayerData.h"
#include "PuzzleCore/Game/Progress/GameSignals.h"
#include "PuzzleCore/Grid/IBlockActionHandler.h"
#include "PuzzleCore/Grid/Levels/SquareBlockLevelGroup.h"
#include "PuzzleCore/Grid/Levels/SquareGridLevelExtraAsset.h"
#include "PuzzleCore/Grid/MovesSignals.h"

namespace Nalvo::PuzzleCore::Grid {

using Engine::AddSaturating;
using Game::GameStateSignal;
using Puzzle::Utils::ScreenDimensionsChangedSignal;

namespace {

/// Mends what can be mended, logs what it finds, and says whether the level can be played.
bool TryMakePlayable(SquareGridLevelData& level, int levelIndex) {
    // A successful repair counts as valid without asking IsValid. The level is taken by reference,
    // so the caller goes on with the mended data.
    const bool wasRepaired = level.TryFixGridData();
    if (!level.Grid.HasPlayableSize() || !(wasRepaired || level.IsValid())) {
        Log::Error("Level index {0} is not valid. Please fix it in level editor.", levelIndex);
        return false;
    }
    // TryFixUnknownBlocks stands first because || would skip it after a repair, and unknown blocks
    // would then stay in the level.
    if (level.TryFixUnknownBlocks() || wasRepaired) {
        Log::Warning("There is something wrong with level index {0}, the level should be re-saved in editor.",
                     levelIndex);
    }
    return true;
}

}  // namespace

void SquareGrid::Awake() {
    Signals::Connect<ScreenDimensionsChangedSignal>({this, [this](const auto&) { SetupCamera(); }});
    Signals::Connect<GameStateSignal>({this, &SquareGrid::OnGameStateChange});
    Signals::Connect<NoValidMovesFoundSignal>({this, &SquareGrid::OnNoMatchesFoundSignal});

    // Kept so that OnDestroy takes the handler off the same object, whatever CurrentRule returns
    // by then.
    m_watchedRules = CurrentRule();
    m_watchedRules->OnFloatRuleChanged += {this, &SquareGrid::OnFloatRuleChanged};
}

void SquareGrid::OnDestroy() {
    m_tickAction = GameTickAction::NotLoaded;
    m_levelWork.Cancel();
    if (m_squareGridPowerUpHandler) m_squareGridPowerUpHandler->Dispose();
    if (m_watchedRules) m_watchedRules->OnFloatRuleChanged -= {this, &SquareGrid::OnFloatRuleChanged};
}

void SquareGrid::OnApplicationPause(bool paused) {
    if (paused) {
        m_pausedTime = Time::RealNow();
        return;
    }
    // The start moves forward by the length of the pause, so paused time does not count as play
    // time. With a start at 100 and a pause from 130 to 190, the start becomes 160 and 30 seconds
    // have been played. If the clock shows no positive length, play time begins again from now.
    const double pauseLength = Time::RealNow() - m_pausedTime;
    m_levelStartTime = pauseLength > 0.0 ? m_levelStartTime + pauseLength : Time::RealNow();
}

void SquareGrid::OnNoMatchesFoundSignal(const NoValidMovesFoundSignal& /*data*/) {
    ReshuffleGrid();
}

void SquareGrid::OnGameStateChange(const GameStateSignal& data) {
    if (data.GameStateChange == Game::GameStateChange::LoadCore) {
        ReloadGrid();
        return;
    }
    if (data.GameStateChangeSource == Game::GameStateChangeSource::ExitLevelPopup) {
        SendLevelSummaryAnalytics(LevelExitState::ManualExit, LevelPlayTime());
        ResetLevelAnalytics(false);
    }
    ClearTiles();
}

void SquareGrid::ReloadGrid() {
    // A missing spawner marks that StartLevel has not run yet. Later loads replace just the board,
    // and ClearTiles must come first because BuildLevel overwrites m_grid without destroying the
    // tiles in it.
    if (!m_squareGridSpawner) {
        StartLevel();
        return;
    }
    ClearTiles();
    InitializeGrid(GetCurrentLevelIndex());
    OnGridInitialized();
}

void SquareGrid::StartLevel() {
    SetupSpawner();
    SetupBlockActionHandler();
    // The collapser is handed m_blockActionHandler, so that has to be looked up first.
    SetupCollapser();
    m_squareGridPowerUpHandler = m_parts.MakePowerUpHandler(*this, m_collapser);

    InitializeGrid(GetCurrentLevelIndex());
    // Read after InitializeGrid because BuildLevel selects the rule set of the level.
    UpdateGameTickInterval(FloatRule(RuleNames::GravityStepInterval));
    UpdatePowerUpActivationInterval(FloatRule(RuleNames::PowerUpActivationInterval));
    OnGridInitialized();
}

void SquareGrid::SetupSpawner() {
    m_squareGridSpawner = Owner().GetComponentInChildren<ISquareGridSpawner>();
    if (m_squareGridSpawner) return;
    m_squareGridSpawner = m_parts.MakeSpawner(Owner());
}

void SquareGrid::SetupBlockActionHandler() {
    m_blockActionHandler = Owner().GetComponentInChildren<IBlockActionHandler>();
}

void SquareGrid::SetupCollapser() {
    if (m_collapser) m_collapser->Setup(m_blockActionHandler);
}

int SquareGrid::CurrentLevelIndex() {
    return std::max(0, PlayerData::GetInt(PlayerDataKeys::CurrentLevelIndex));
}

int SquareGrid::RetryCount() {
    return PlayerData::GetInt(PlayerDataKeys::CoreRetryCount);
}

void SquareGrid::SetRetryCount(int retryCount) {
    PlayerData::SetInt(PlayerDataKeys::CoreRetryCount, retryCount);
}

int SquareGrid::GetCurrentLevelIndex() const {
    const int stored = CurrentLevelIndex();
    return stored < m_currentLevelGroup->LevelAmount() ? stored : GetRandomLevelIndex(*m_currentLevelGroup, stored);
}

// Chooses a level once the stored index has passed the last one; currentLevelIndex must be at
// least LevelAmount, or the remainder could be negative. Levels with a tutorial are left out. With
// 10 levels, tutorials on 0 and 1 and a stored index of 23, there are 8 candidates, (23 - 10) % 8
// is 5, and candidates[5] is level 7.
int SquareGrid::GetRandomLevelIndex(const SquareBlockLevelGroup& currentLevelGroup, int currentLevelIndex) const {
    const int levelAmount = currentLevelGroup.LevelAmount();
    if (levelAmount == 0) return 0;

    std::vector<int> candidates;
    for (int index = 0; index < levelAmount; ++index) {
        if (!m_tutorialHandler || !m_tutorialHandler->HasTutorialForLevelIndex(index)) candidates.push_back(index);
    }
    // If all levels have a tutorial, the position counts through all of them instead, which also
    // keeps the divisor above zero.
    const int candidateCount = candidates.empty() ? levelAmount : static_cast<int>(candidates.size());

    int position = (currentLevelIndex - levelAmount) % candidateCount;
    if (IsRuleOn(RuleNames::RandomizeLevelLoop)) {
        // Seeding with the stored index gives the same level on each try at the same progress.
        Random::Seed(currentLevelIndex);
        position = Random::Range(0, candidateCount);
    }
    return candidates.empty() ? position : candidates[static_cast<std::size_t>(position)];
}

void SquareGrid::InitializeGrid(int levelIndex) {
    ClearGoals();
    ClearVisualisers();
    m_levelStartTime = Time::RealNow();
    m_wasDragging = false;
    m_gridState = GridState::Active;

    m_currentLevelAsset = m_currentLevelGroup->GetLevelAsset(levelIndex);
    SquareGridLevelData level = m_currentLevelGroup->GetLevelData(levelIndex);
    // The label shows the stored progress, not levelIndex, so it keeps counting up when levels
    // repeat. Widening to 64 bits before adding 1 keeps the largest int from overflowing.
    if (m_levelNumberLabel) m_levelNumberLabel->SetText(Format("Level {0}", std::int64_t{CurrentLevelIndex()} + 1));
    // For an unplayable level nothing below runs: no start event, no higher retry count and no
    // switch to Cascade.
    if (!TryMakePlayable(level, levelIndex)) {
        ShowEmptyBoard();
        return;
    }

    m_tickAction = GameTickAction::Cascade;
    BuildLevel(level, levelIndex);

    AnalyticsHelper::SendAnalytics("level_start");
    // Raised after BuildLevel, which adds the stored count to the level index for the spawner:
    // level 7 with a count of 2 passes 9.
    SetRetryCount(AddSaturating(RetryCount(), 1));
    m_levelStartFlow = LevelStartFlow();
    Signals::Send(MusicVolumeSignal{VolumeLevel::Normal});
}

void SquareGrid::ShowEmptyBoard() {
    SetGrids({}, {});
    m_goals->SetMoveAmount(0);
    UpdateLevelEndMessage(GridState::Active, 0.0f).Forget();
}

void SquareGrid::BuildLevel(const SquareGridLevelData& level, int levelIndex) {
    SetGrids(level.GetSquareBlockGrid(BaseLayer), level.GetSquareBlockGrid(OverlayLayer));
    IncreaseUniqueSquareBlockId(m_baseGrid.CellCount() + m_overlayGrid.CellCount());

    m_squareGridSpawner->SetSpawnParameters(level.SpawnParameters, AddSaturating(levelIndex, RetryCount()));
    if (const auto extra = m_currentLevelAsset->GetExtraAsset<SquareGridLevelExtraAsset>()) {
        m_squareGridSpawner->PushToSpawnQueue(extra->SpawnSequence());
    }

    m_grid = CreateTileGrid(m_baseGrid, m_width, m_height);
    SetupCamera();
    m_currentDifficulty = level.GetDifficulty();
    AddGoals(level.Goals);
    m_goals->SetMoveAmount(level.Grid.MovesAmount);
    UpdateLevelEndMessage(GridState::Active, 0.0f).Forget();

    // Everything above has read its rules from the set of the level before.
    m_ruleContainer->SetRuleIndex(level.RuleIndex);
    // Drawn once more because the connecting edges and the smallest group size come from rules,
    // and the rule set has just been chosen.
    UpdateAllGridTileVisuals(m_baseGrid, false);
}

void SquareGrid::SetGrids(BlockGrid baseGrid, BlockGrid overlayGrid) {
    m_width = baseGrid.Width();
    m_height = baseGrid.Height();
    m_baseGrid = std::move(baseGrid);
    m_overlayGrid = std::move(overlayGrid);
    m_previousTypeGrid = {};
    m_previousDragGrid = {};
    m_dragGrid = nullptr;
    m_validateGrid.reset();
}

void SquareGrid::AddGoals(std::span<const SquareGridGoalData> goals) const {
    for (const SquareGridGoalData& goal : goals) {
        const BlockType blockType = ConvertGoalTypeToBlockType(goal.GoalType);
        if (blockType != BlockType::Empty) AddBlockCollectGoal(blockType, goal.CollectAmount);
    }
}

void SquareGrid::ClearTiles() {
    if (!HasLevel()) return;
    // Work ends before the tiles go, so that no task of the level carries on with a destroyed
    // tile.
    EndLevelWork();
    ClearVisualisers();
    for (const Ref<ITile>& tile : m_grid) {
        tile->RemoveContent();
        Engine::Destroy(tile->Self());
    }
    m_tickAction = GameTickAction::NotLoaded;
    m_grid = {};
}

/// Nothing that a level has begun or asked for may reach the next one.
void SquareGrid::EndLevelWork() {
    m_levelWork.Restart();
    if (m_blockActionHandler) m_blockActionHandler->Clear();
    OnValidateGridUpdate -= {this, &SquareGrid::OnValidateGridUpdated};

    // A tick clock stopped by the old level would hold up the next one too, since
    // PauseExecutionFor leaves a stopped clock alone.
    if (IsTickStopped()) TickIn(0.0);
    m_previousTickAction = GameTickAction::NotLoaded;
    m_showBestMatchTime = Never;
    m_clearsSinceRest = 0;
    m_activatedPowerUpLastTick = false;
    m_forceExecuteCascade = false;
    m_collapseFromDragging = false;
    m_requestedCollapse = false;
    m_retryLevel = false;

    OnGridCleared();
}

}  // namespace Nalvo::PuzzleCore::Grid
