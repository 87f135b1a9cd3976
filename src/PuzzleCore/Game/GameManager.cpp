/*
 * Moves the game between the meta canvas and the core canvas in answer to GameStateSignal. Awake
 * builds the managers and the reward system, and Start then picks the first screen. StartNewLevel
 * sends LoadCore rather than switching canvases itself, and the signal comes back to
 * OnGameStateSignal, which shows the core canvas. Every other change either shows the meta screen
 * or goes on to StartNewLevel.
 */
#include "PuzzleCore/Game/GameManager.h"

#include <stdexcept>

#include "Engine/Core/Time.h"
#include "Engine/Scene/Fields.h"
#include "PuzzleCore/Game/MetaSequence.h"
#include "PuzzleCore/Game/Progress/MetaUnlock.h"
#include "PuzzleCore/Rules/RuleNames.h"

namespace Nalvo::PuzzleCore::Game {

namespace RuleNames = Rules::RuleNames;

void GameManager::SetTimeScale(float newTimeScale) {
    Time::SetScale(newTimeScale);
}

void GameManager::Describe(Engine::Fields& fields) {
    fields.Required("rules", m_rules);
    fields.Required("coreCanvas", m_coreCanvas);
    fields.Required("metaCanvas", m_metaCanvas);
    fields.Required("metaSequence", m_metaSequence);
    fields.Operation("StartLevelButton", &GameManager::StartLevelButton);
    fields.Operation("SetTimeScale", &GameManager::SetTimeScale);
}

IRewardSystem& GameManager::RewardSystem() {
    if (!m_rewardSystem) throw std::logic_error("The game manager has no reward system before it wakes");
    return *m_rewardSystem;
}

Task<> GameManager::StartNewLevel(bool forceStart) {
    // Every handler of the signal or the tap that led here must have run before the next signal goes out.
    co_await NextFrame();

    // The order of the test matters: while the meta screen is locked, TryUseLife is not called and
    // no life is spent. A forced start or the bot still calls it, and goes on to the level even if
    // it fails.
    const bool isOutOfLives = IsMetaUnlocked() && !GetLifeManager().TryUseLife();
    if (isOutOfLives && !forceStart && !IsBotActive()) {
        EnableMetaCanvas();
    } else {
        Signals::Send(GameStateSignal{GameStateChange::LoadCore, GameStateChangeSource::None});
    }
}

void GameManager::StartLevelButton() {
    if (!m_metaSequence->IsMetaSequenceRunning()) StartNewLevel(false).Forget();
}

void GameManager::GiveLifeBack() {
    GetLifeManager().AddLives(1);
}

bool GameManager::IsMetaUnlocked() const {
    return HasUnlockedMeta(*m_rules);
}

bool GameManager::IsBotActive() const {
    return m_rules->GetToggleRuleState(RuleNames::JellyBot);
}

bool GameManager::IsShowingMeta() const {
    return m_metaCanvas->IsActiveSelf();
}

void GameManager::EnableMetaCanvas() {
    m_metaCanvas->SetActive(true);
    m_coreCanvas->SetActive(false);
    OnMetaLoaded();
}

void GameManager::EnableCoreCanvas() {
    m_metaCanvas->SetActive(false);
    m_coreCanvas->SetActive(true);
}

void GameManager::HideAllCanvases() {
    m_metaCanvas->SetActive(false);
    m_coreCanvas->SetActive(false);
}

void GameManager::Awake() {
    Signals::Connect<GameStateSignal>({this, &GameManager::OnGameStateSignal});
    m_lifeManager.emplace(m_rules->GetIntRuleValue(RuleNames::LifeRegenerationTime));
    m_playerManager.emplace(*m_rules);
    m_rewardSystem = m_makeRewardSystem(m_rules);
    // Both stay hidden until Start or a signal picks one.
    HideAllCanvases();

    const bool hasTimeScale = m_rules->HasFloatRule(RuleNames::TimeScale);
    // Without the rule the scale is set to 1, not left at whatever value it had.
    SetTimeScale(hasTimeScale ? m_rules->GetFloatRuleValue(RuleNames::TimeScale) : 1.0f);
    m_rules->OnFloatRuleChanged += &OnFloatRuleChanged;
}

void GameManager::Start() {
    // With a regeneration time of 0 or less the game goes to StartNewLevel, even when the meta
    // screen is unlocked.
    if (IsMetaUnlocked() && GetLifeManager().GetLifeRegenerationTime() > 0) {
        EnableMetaCanvas();
    } else {
        StartNewLevel(false).Forget();
    }
}

void GameManager::OnDestroy() {
    m_rewardSystem.reset();
    // The handler is static, and the rules would go on calling it if it stayed subscribed.
    m_rules->OnFloatRuleChanged -= &OnFloatRuleChanged;
}

void GameManager::OnFloatRuleChanged(const Rules::GameRules::Rule<float>& floatRule) {
    if (floatRule.GetName() == RuleNames::TimeScale) SetTimeScale(floatRule.GetState());
}

void GameManager::OnGameStateSignal(const GameStateSignal& data) {
    if (data.GameStateChange == GameStateChange::LoadCore) {
        EnableCoreCanvas();
    } else if (ShouldShowMetaAfterLevel(data.GameStateChangeSource)) {
        EnableMetaCanvas();
    } else {
        StartNewLevel(false).Forget();
    }
}

bool GameManager::ShouldShowMetaAfterLevel(GameStateChangeSource source) const {
    // A retry goes to StartNewLevel whatever the rules say, which can still end on the meta screen
    // when no life is left.
    return source != GameStateChangeSource::RetryLevelPopup &&
           m_rules->GetToggleRuleState(RuleNames::AlwaysMoveToMeta) && IsMetaUnlocked() && !IsBotActive();
}

}  // namespace Nalvo::PuzzleCore::Game
