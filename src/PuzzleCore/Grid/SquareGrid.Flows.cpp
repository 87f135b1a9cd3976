/*
 * Runs the start of a level, its outcomes and the win sequence. TickLevelEnd acts on m_gridState,
 * and each outcome leaves there what the next tick has to act on. A popup or the win sequence
 * stops the tick by setting m_nextGameTickTime to Never, and TickIn(0.0) starts it again. Flows
 * are bound to the token of their level, so that they do not carry on into one loaded later.
 */
#include "PuzzleCore/Grid/SquareGrid.h"

#include <stdexcept>

#include "Engine/Core/Log.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Core/ScopeExit.h"
#include "Engine/Core/Time.h"
#include "Puzzle/NimbrelWrapper/NimbrelAds.h"
#include "Puzzle/NimbrelWrapper/NimbrelServices.h"
#include "Puzzle/Popup/PopupHandler.h"
#include "Puzzle/Utils/Audio/AudioController.h"
#include "Puzzle/Utils/Audio/AudioSignals.h"
#include "Puzzle/Utils/Audio/ClosePopupsSignal.h"
#include "PuzzleCore/Analytics/AnalyticsHelper.h"
#include "PuzzleCore/Game/Progress/GameSignals.h"
#include "PuzzleCore/Game/Progress/Infographic.h"
#include "PuzzleCore/Game/Progress/ResourceHandler.h"
#include "PuzzleCore/Grid/Levels/SquareGridLevelExtraAsset.h"

namespace Nalvo::PuzzleCore::Grid {

using Puzzle::Popup::PopupHandler;
using Puzzle::Popup::PopupType;
namespace PopupInput = Puzzle::Popup::PopupInput;

namespace {

constexpr int MovesPerPurchase = 5;
constexpr float HoldAtLevelStart = 1.0f;
constexpr float WinDisplayDelay = 1.0f;
// Has to outlast the message flow running beside it: its delay of 1 second and the audio pauses of
// 1000 ms and 500 ms put the last sound at about 2.5 seconds, which leaves about 1.8 seconds
// before an ad or card.
constexpr auto WinSequenceLength = 4300ms;

void PauseAudio(bool pause) {
    if (const auto audio = Puzzle::Utils::Audio::AudioController::Instance()) audio->Pause(pause);
}

/// A level's own card, when it has one for this moment.
Ref<Engine::Template> FindOwnInfographic(const LevelAsset& level, bool isLevelStart) {
    // Each step gives null when the one before did, so a missing extra asset, template or
    // component ends the same way as a card that is not meant for this moment.
    const Ref<SquareGridLevelExtraAsset> extra = level.GetExtraAsset<SquareGridLevelExtraAsset>();
    const Ref<Engine::Template> card = extra ? extra->InfographicTemplate() : nullptr;
    const Ref<Game::Infographic> infographic = card ? card->Root().GetComponent<Game::Infographic>() : nullptr;
    const bool isDue = infographic && (isLevelStart ? infographic->ShowBeforeLevel() : infographic->ShowAfterLevel());
    return isDue ? card : nullptr;
}

}  // namespace

// ---- The start of a level

Task<> SquareGrid::LevelStartFlow() {
    co_await EndWith(LevelToken());
    // Awaited, so that the tutorial starts only once the card is done.
    co_await ShowLevelInfographic(true);
    co_await StartTutorial(CurrentLevelIndex());
}

Task<> SquareGrid::StartTutorial(int currentLevelIndex) {
    co_await EndWith(LevelToken());
    if (!m_tutorialHandler) co_return;
    m_tutorialHandler->DestroyCurrentTutorial();
    co_await NextFrame();
    co_await NextFrame();

    // Tutorials go by level number, counted from 1, while the index counts from 0: index 4 is
    // level 5.
    const int levelNumber = Engine::AddSaturating(currentLevelIndex, 1);
    // A tutorial step gets UnpauseGame as its callback. Only a level without a step gets the fixed
    // hold of one second.
    if (!m_tutorialHandler->ShowTutorialStepForLevelNumber(m_grid, levelNumber, {this, &SquareGrid::UnpauseGame})) {
        PauseExecutionFor(HoldAtLevelStart);
    }
}

Task<> SquareGrid::ShowLevelInfographic(bool isLevelStart) {
    const int index = CurrentLevelIndex();
    if ((isLevelStart && index == 0) || !m_currentLevelAsset || !m_infographicsHandler) co_return;

    const Ref<Engine::Template> ownCard = FindOwnInfographic(*m_currentLevelAsset, isLevelStart);
    const int interval = IntRule(RuleNames::InfographicShowInterval);
    // An interval of 0 turns the regular cards off, and testing it first also avoids a division by
    // zero. With an interval of 5, indices 5 and 10 are due; a level's own card is shown whatever
    // the interval.
    if (ownCard || (interval != 0 && index % interval == 0)) {
        co_await m_infographicsHandler->ShowInfoGraphAsync(ownCard, isLevelStart);
    }
}

// ---- The outcomes

GameTickAction SquareGrid::TickLevelEnd() {
    switch (m_gridState) {
        // Active here means that the outcome has been dealt with and the level can be left.
        // WinLevel, FailLevel and OnLevelFailedInput set it for that purpose.
        case GridState::Active: LeaveLevel(); return GameTickAction::NotLoaded;
        case GridState::Completed: WinLevel(); return GameTickAction::LevelEnd;
        case GridState::OutOfMoves: OfferMoreMoves(); return GameTickAction::LevelEnd;
        case GridState::Failed: FailLevel(); return GameTickAction::LevelEnd;
    }
    throw std::logic_error(
        Format("Gamma particle flipped a bit or you forgot to add new GridState ({0}) to this switch",
               static_cast<int>(m_gridState)));
}

void SquareGrid::LeaveLevel() {
    using Source = Game::GameStateChangeSource;
    // The exchange clears the flag, so one request to retry counts for one exit only.
    const Source source = std::exchange(m_retryLevel, false) ? Source::RetryLevelPopup : Source::None;
    Signals::Send(Game::GameStateSignal{Game::GameStateChange::LoadMeta, source});
}

void SquareGrid::WinLevel() {
    if (m_gameManager) m_gameManager->GiveLifeBack();
    // The summary reads the counters that the reset clears, so it has to be sent first. FailLevel
    // keeps the same order.
    SendLevelSummaryAnalytics(LevelExitState::Completed, LevelPlayTime());
    ResetLevelAnalytics(true);
    // The next level is stored before the win sequence starts, so progress does not depend on the
    // sequence being watched to its end.
    PlayerData::SetInt(PlayerDataKeys::CurrentLevelIndex, Engine::AddSaturating(CurrentLevelIndex(), 1));

    // Stops the tick while the sequence runs. When the sequence restarts it, TickLevelEnd finds
    // Active and leaves the level instead of counting the win a second time.
    m_nextGameTickTime = Never;
    m_gridState = GridState::Active;
    LevelEndFlow().Forget();
}

void SquareGrid::OfferMoreMoves() {
    ++m_outOfMovesSeenCount;
    m_coinBalanceOnOutOfMoves = PlayerData::GetInt(PlayerDataKeys::SoftCoinAmount);

    const int price = IntRule(RuleNames::PlusFiveMovesPrice);
    // The offer is made only to a player who can pay: at a price of 100, a balance of 99 fails the
    // level at once and 100 opens the popup.
    if (m_coinBalanceOnOutOfMoves < price) {
        m_gridState = GridState::Failed;
        TickIn(0.0);
        return;
    }
    // The price is captured by value, so the player is charged the amount that was checked here.
    AskPlayer(PopupType::OutOfMoves,
              {this, [this, price](std::string_view input) { OnOutOfMovesInput(input, price); }});
}

void SquareGrid::FailLevel() {
    SendLevelSummaryAnalytics(LevelExitState::Failed, LevelPlayTime());
    ResetLevelAnalytics(false);

    m_retryLevel = !HasLifeLeft();
    if (m_retryLevel) {
        // Skips the popup: the next tick runs LeaveLevel, which reports a retry because
        // m_retryLevel is set.
        m_gridState = GridState::Active;
        TickIn(0.0);
        return;
    }
    AskPlayer(PopupType::LevelFailed, {this, &SquareGrid::OnLevelFailedInput});
}

/// Counts the lives that grew back during the level. Before a life was first stored, none is left: until lives count,
/// a failed level is simply played again.
bool SquareGrid::HasLifeLeft() const {
    if (!PlayerData::HasKey(PlayerDataKeys::LivesAmount)) return false;
    return (m_gameManager ? m_gameManager->GetLives() : PlayerData::GetInt(PlayerDataKeys::LivesAmount)) >= 1;
}

/// Stops the tick until the popup's first input. A popup that cannot be opened counts as closed.
void SquareGrid::AskPlayer(PopupType popupType, const Handler<std::string_view>& onInput) {
    const Ref<PopupHandler> popups = PopupHandler::Instance();
    const Ref<Puzzle::Popup::Popup> popup = popups ? popups->Create(popupType) : nullptr;
    // The tick has not been stopped yet at this point, so unlike the popup's answer this path does
    // not restart it.
    if (!popup) {
        onInput(PopupInput::Close);
        return;
    }

    m_nextGameTickTime = Never;
    // The handler and the token are captured by value, since the answer comes after this call has
    // returned. The token is that of the level which asked.
    const auto answer = [this, popup, onInput, level = LevelToken()](const std::string& input) {
        // The first input destroys the popup, so a quick second tap ends here and cannot buy
        // twice.
        if (popup->Owner().IsBeingDestroyed()) return;
        // A reload closes the popups of the level before, which is no answer for the new one.
        if (!level.IsCancelled()) {
            // The handler has to set the new state before the tick resumes, because the tick acts
            // on it.
            onInput(input);
            TickIn(0.0);
        }
        popup->Destroy();
    };
    popup->OnPlayerInput += {this, answer};
}

void SquareGrid::OnOutOfMovesInput(std::string_view input, int price) {
    // Other input leaves the state at OutOfMoves, so the next tick makes the offer again.
    if (input != PopupInput::Purchase && input != PopupInput::Close) return;
    // Close is tested first so that the short circuit keeps coins from being spent on it. A
    // payment that does not go through counts as a refusal.
    if (input == PopupInput::Close ||
        !Game::ResourceHandler::TryUseAmount(PlayerDataKeys::SoftCoinAmount, price, "extra_moves")) {
        m_gridState = GridState::Failed;
        return;
    }
    m_goals->AddMoves(MovesPerPurchase, true);
    // Has to change together with the state: if the tick stayed at the level's end, TickLevelEnd
    // would take Active as a sign to leave the level.
    m_tickAction = GameTickAction::Idle;
    m_gridState = GridState::Active;
}

void SquareGrid::OnLevelFailedInput(std::string_view input) {
    // Input other than Replay leaves the level without a retry.
    m_retryLevel = input == PopupInput::Replay;
    m_gridState = GridState::Active;
}

// ---- The win sequence

Task<> SquareGrid::LevelEndFlow() {
    // Kept in a local so that the check at the end asks about this level and not about one loaded
    // since.
    const CancellationToken level = LevelToken();
    co_await EndWith(level);
    // Also after an ad or a card that fails, or the player would be left on a finished board.
    const Engine::ScopeExit restartTick([this, level] {
        if (!level.IsCancelled()) TickIn(0.0);
    });

    // Not awaited, so the message and its sounds run during the wait below rather than before it.
    UpdateLevelEndMessage(GridState::Completed, WinDisplayDelay).Forget();
    co_await Delay(WinSequenceLength);
    co_await ShowLevelCompletedInterstitial();
    co_await ShowLevelInfographic(false);
}

Task<> SquareGrid::UpdateLevelEndMessage(GridState gridState, float showDelay) {
    const CancellationToken level = LevelToken();
    const bool isWin = gridState == GridState::Completed;
    ResetVisuals();
    co_await DelaySeconds(showDelay);

    // After a reload the win and lose objects must not be switched on for the new level.
    if (!level.IsCancelled()) {
        if (m_winContainer) m_winContainer->SetActive(isWin);
        if (m_loseMessage) m_loseMessage->SetActive(gridState == GridState::Failed);
    }
    // A win earns its reward even when the player has already left the level.
    if (isWin) Signals::Send(Game::LevelCompletedSignal{});

    // Only from here on does a reload end this flow. At the top, as in the other flows, it would
    // also cut off the reward.
    co_await EndWith(level);
    if (isWin) co_await PlayWinAudio();
    Signals::Send(ClosePopupsSignal{});
}

Task<> SquareGrid::PlayWinAudio() {
    co_await EndWith(LevelToken());
    Signals::Send(MusicVolumeSignal{VolumeLevel::Quiet});
    PlaySound(AudioClipEvent::PowerUpColorBomb);
    co_await Delay(1000ms);
    PlaySound(AudioClipEvent::PowerUpBomb);
    co_await Delay(500ms);
    PlaySound(AudioClipEvent::LevelComplete);
}

Task<> SquareGrid::ShowLevelCompletedInterstitial() {
    const auto services = Puzzle::NimbrelWrapper::NimbrelServices::Instance();
    const auto ads = services ? services->GetNimbrelAds() : nullptr;
    const int level = CurrentLevelIndex();
    if (!ads || !ads->IsLevelCompletedSurveyReady(level)) co_return;

    PauseAudio(true);
    // Registered before the ad is awaited, so the audio resumes even if showing the ad throws. The
    // early return above comes before the pause and leaves the audio alone.
    const Engine::ScopeExit resumeAudio([] { PauseAudio(false); });
    co_await ads->ShowLevelCompletedInterstitial(level);
}

// ---- Analytics

float SquareGrid::LevelPlayTime() const {
    return static_cast<float>(Time::RealNow() - m_levelStartTime);
}

std::string_view SquareGrid::GetLevelExitStateString(LevelExitState state) {
    switch (state) {
        case LevelExitState::Completed: return "completed";
        case LevelExitState::Failed: return "failed";
        case LevelExitState::ManualExit: return "pause_map";
    }
    return "unknown";
}

void SquareGrid::SendLevelSummaryAnalytics(LevelExitState levelExitState, float levelPlayTime) const {
    // A failure here is only logged. WinLevel calls this before it stores the next level index, so
    // an escaping exception would cost the player that progress.
    try {
        // The time is rounded with halves going to the even number: 12.5 seconds are sent as 12,
        // and 13.5 as 14.
        const AnalyticsHelper::Parameters summary = {
            {"exit_screen", std::string(GetLevelExitStateString(levelExitState))},
            {"moves_limit", std::to_string(m_goals->MovesLimit())},
            {"moves_left", std::to_string(m_goals->MovesLeft())},
            {"moves_used", std::to_string(m_goals->MovesUsed())},
            {"moves_modified", std::to_string(m_goals->MovesAdded())},
            {"oom_count", std::to_string(m_outOfMovesSeenCount)},
            {"time_spent", std::to_string(Engine::RoundHalfToEven(levelPlayTime))},
            {"low_moves_state", m_goals->HasSeenLowMoves() ? "1" : "0"},
            {"extra_moves_purchased", std::to_string(m_goals->MovesPurchased())},
            {"bal_hc_oom", std::to_string(m_coinBalanceOnOutOfMoves)},
        };
        AnalyticsHelper::SendAnalytics("level_summary", summary);
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
}

void SquareGrid::ResetLevelAnalytics(bool resetRetryCount) {
    // Only a win clears the retry count. After a failure it is kept, while the two counters below
    // start over for the next attempt.
    if (resetRetryCount) SetRetryCount(0);
    m_outOfMovesSeenCount = 0;
    m_coinBalanceOnOutOfMoves = 0;
}

}  // namespace Nalvo::PuzzleCore::Grid
