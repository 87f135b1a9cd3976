/*
 * Keeps the count of moves and the bar that turns cleared blocks into extra ones. Points gather in
 * `m_reportedCollectedPoints`; `Update` sees them and starts one task that carries them into the
 * bar, where each full bar adds a move. The label, the progress animation and the moves signal all
 * read `MovesLeft`, so the counts must change before these are called. `ResetProgressBar` stops
 * the bar's work and empties it.
 */
#include "PuzzleCore/Grid/Goals/SquareGridGoals.h"

#include <algorithm>

#include "Engine/Animation/AnimationPlayer.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Core/ScopeExit.h"
#include "Engine/Core/Time.h"
#include "Engine/Scene/World.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Puzzle/Utils/Audio/AudioSignals.h"
#include "Puzzle/Utils/ParticlesFlier.h"
#include "PuzzleCore/Grid/BoardSignals.h"
#include "PuzzleCore/Grid/MovesSignals.h"
#include "PuzzleCore/Grid/SquareGrid.h"

namespace Nalvo::PuzzleCore::Grid {

using Engine::AddSaturating;

namespace {

constexpr int DefaultLowMovesAmount = 3;

/// From this many moves down the counter plays its warning, whatever the rules call low.
constexpr int WarningMovesAmount = 3;

constexpr float BarFillsPerSecond = 2.0f;
constexpr auto PauseAfterFullRun = 100ms;
constexpr auto PauseBeforeLastRun = 200ms;

}  // namespace

// ---- Moves

int SquareGridGoals::MovesLeft() const {
    // Saturates so that added moves cannot push a huge limit past the top of `int`. With 20 moves,
    // 5 added and 8 used, 17 are left.
    return AddSaturating(m_originalMovesAmount, m_addedMoves - m_movesUsedAmount);
}

void SquareGridGoals::SetMoveAmount(int moveAmount) {
    m_originalMovesAmount = moveAmount;
    UpdateMovesLabel();
    PlayProgressAnimation("Charge");
    m_hasSeenLowMoves = false;
    SendMovesChanged();
}

void SquareGridGoals::MoveUsed() {
    m_movesUsedAmount = AddSaturating(m_movesUsedAmount, 1);
    UpdateMovesLabel();
    PlayProgressAnimation("SpawnShape");
    CheckLowMoves().Forget();
    SendMovesChanged();
}

void SquareGridGoals::AddMoves(int amount, bool isPurchase) {
    // Purchased moves are counted in both totals. An amount of 0 changes no count but still raises
    // the event and the signal, which the bar relies on after its run.
    m_addedMoves += amount;
    if (isPurchase) m_purchasedMoves += amount;
    OnAddedMoves();
    if (amount != 0) UpdateMovesLabel();
    SendMovesChanged();
}

void SquareGridGoals::CheckIfOutOfMoves() {
    // Points still on their way may yet earn a move, so the board is not told until they are in
    // the bar.
    if (!m_reportedLevelComplete && !IsCollectingPoints() && !CanPlay()) m_grid->OutOfMoves();
}

bool SquareGridGoals::CanPlay() const {
    return MovesLeft() > 0 || IsPlayKeptGoing();
}

bool SquareGridGoals::HasLowMoves() const {
    const bool hasRule = m_grid->CurrentRule()->HasIntRule(RuleNames::LowMovesAmountTutorial);
    return MovesLeft() <= (hasRule ? m_grid->IntRule(RuleNames::LowMovesAmountTutorial) : DefaultLowMovesAmount);
}

void SquareGridGoals::SendMovesChanged() const {
    Signals::Send(MovesChangedSignal{MovesLeft(), HasLowMoves()});
}

void SquareGridGoals::UpdateMovesLabel() const {
    if (m_movesLeftLabel) m_movesLeftLabel->SetText(Format("{0}", MovesLeft()));
}

void SquareGridGoals::PlayProgressAnimation(std::string_view animationName) const {
    if (!m_progressAnimation) return;
    m_progressAnimation->Play(animationName);
    // Reads the count after the change: 4 moves left queue the idle animation, 3 the warning.
    m_progressAnimation->PlayQueued(MovesLeft() > WarningMovesAmount ? "Idle" : "Warn");
}

Task<> SquareGridGoals::CheckLowMoves() {
    co_await EndWith(m_grid->LevelToken());
    if (!HasLowMoves()) co_return;
    m_hasSeenLowMoves = true;
    if (std::exchange(m_checkingLowMovesTutorial, true)) co_return;
    const Engine::ScopeExit stopChecking([this] { m_checkingLowMovesTutorial = false; });

    while (m_grid->CurrentTickAction() != GameTickAction::Idle) co_await NextFrame();
    if (!m_reportedLevelComplete) Signals::Send(DynamicTutorialSignal{TutorialType::LowMovesAmount});
}

// ---- The bar that turns points into moves

void SquareGridGoals::CollectBlocksForMoves(BlockType collapsedBlockType, int collapsedTilesCount) {
    // Points that could never leave for the bar would hold back the end of the level for ever.
    if (!m_progressBar || m_collectBlocksForMovesThreshold < 1) return;
    if (!SquareGridBlockChecks::IsBetween(collapsedBlockType, BlockType::BlockOne, BlockType::BlockFive)) return;
    if (!m_grid->IsRuleOn(RuleNames::CollectBlocksForMoves)) return;

    const int points =
        collapsedTilesCount * m_grid->IntRule(Format(RuleNames::CollectPointsFormat, collapsedBlockType));
    if (points > 0) m_reportedCollectedPoints = AddSaturating(m_reportedCollectedPoints, points);
}

void SquareGridGoals::Update() {
    // One task at a time is enough: it works on the members themselves, so points earned during a
    // run are picked up by its loop.
    if (m_reportedCollectedPoints == 0 || m_updatingProgressBar) return;
    UpdateProgressBarAsync(m_levelSessionCancellationTokenSource.Token()).Forget();
}

/// Moves the earned points into the bar in runs. The last, short one is animated; the full ones before it jump.
Task<> SquareGridGoals::UpdateProgressBarAsync(CancellationToken token) {
    co_await EndWith(token);
    m_updatingProgressBar = true;
    const int threshold = m_collectBlocksForMovesThreshold;
    int& pending = m_reportedCollectedPoints;
    int& inBar = m_collectBlocksForMovesCount;

    while (pending > 0) {
        const bool isLastFill = pending < threshold;
        int batch = std::min(pending, threshold);
        // Makes a full run stop exactly at the threshold. With a threshold of 10, 4 points in the
        // bar and 23 pending, runs of 6 and 10 earn two moves and a last run of 7 stays in the
        // bar.
        if (batch > inBar) batch -= inBar;
        pending -= batch;
        SetTargetFill(FillFor(AddSaturating(inBar, batch)));

        while (batch-- > 0) {
            const float target = FillFor(++inBar);
            while (isLastFill && m_progressBar->FillAmount() < target) {
                co_await NextFrame();
                m_progressBar->SetFillAmount(m_progressBar->FillAmount() + BarFillsPerSecond * Time::Delta());
            }
            if (!isLastFill && batch == 0) co_await Delay(PauseAfterFullRun);
            m_progressBar->SetFillAmount(target);
            if (inBar < threshold) continue;

            EarnMove();
            // A last run can cross the threshold midway, and what remains of it starts the new
            // bar: with a threshold of 10, 8 in the bar and 5 pending, the target drops to 0.3.
            SetTargetFill(FillFor(batch));
            if (pending < threshold) co_await Delay(PauseBeforeLastRun);
        }
    }
    // Lowered before the announcement, so that a listener asking `IsCollectingPoints` is told no.
    m_updatingProgressBar = false;
    AddMoves(0, false);  // announces all the moves of the run at once
}

void SquareGridGoals::EarnMove() {
    PlaySound(AudioClipEvent::IncreaseMovesAmount);
    // Added directly rather than through `AddMoves`, which would announce every single move.
    ++m_addedMoves;
    UpdateMovesLabel();
    PlayProgressAnimation("Charge");
    m_progressBar->SetFillAmount(0.0f);
    // The running task holds a reference to this count, so its own loop goes on from 0.
    m_collectBlocksForMovesCount = 0;
}

float SquareGridGoals::FillFor(int points) const {
    return static_cast<float>(points) / static_cast<float>(m_collectBlocksForMovesThreshold);
}

void SquareGridGoals::SetTargetFill(float fill) const {
    if (m_progressBarTarget) m_progressBarTarget->SetFillAmount(fill);
}

void SquareGridGoals::ResetProgressBar() {
    m_levelSessionCancellationTokenSource.Restart();
    // A task ended by its token does not reach the line that lowers this flag, and a raised flag
    // would keep `Update` from starting another.
    m_updatingProgressBar = false;
    m_reportedCollectedPoints = 0;
    m_collectBlocksForMovesCount = 0;
    if (m_progressBar) m_progressBar->SetFillAmount(0.0f);
    SetTargetFill(0.0f);
}

void SquareGridGoals::ShowFlier(const Engine::SceneObject& from, const Engine::SceneObject& to) {
    if (!m_blockFlierTemplate) return;
    const Ref<Engine::SceneObject> flier = Engine::InstantiateAt(m_blockFlierTemplate, from.Position());
    // Forgets fliers whose references have become null, so that the list does not keep them
    // through the level.
    std::erase(m_goalFliers, nullptr);
    m_goalFliers.push_back(flier);

    if (const auto particles = flier->GetComponent<Puzzle::Utils::ParticlesFlier>()) {
        particles->StartParticles(to.Position(), {this, [flier] { Engine::Destroy(flier); }});
    }
}

void SquareGridGoals::DestroyFliers() const {
    // Leaves the list itself as it is; `Clear` empties it afterwards.
    for (const Ref<Engine::SceneObject>& flier : m_goalFliers) Engine::Destroy(flier);
}

}  // namespace Nalvo::PuzzleCore::Grid
