/*
 * Runs the star badge of the meta screen. `OnEnable` draws the progress and holds the star label;
 * `Run` then plays the tutorial or flies in new stars, which releases the label, and goes on to
 * offer the chest if the balance covers its price. The star count seen by the last run is
 * remembered, so the next run can tell whether there is something new to show. Balance and price
 * are read afresh from the stored data and the rules.
 */
#include "PuzzleCore/Game/Rewards/RewardChestMetaBadge.h"

#include <cmath>
#include <memory>

#include "Engine/Core/Format.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Scene/Fields.h"
#include "Engine/Scene/RectTransform.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Puzzle/Popup/PopupHandler.h"
#include "PuzzleCore/FlierSystem/FlyerTweenController.h"
#include "PuzzleCore/FlierSystem/FlyerView.h"
#include "PuzzleCore/Game/GameManager.h"
#include "PuzzleCore/Game/Progress/ResourceHandler.h"
#include "PuzzleCore/UI/PlayerIntDataLabel.h"

namespace Nalvo::PuzzleCore::Game::Rewards {

using namespace Puzzle::Popup;
namespace RuleNames = Rules::RuleNames;

namespace {

int Stars() {
    return ResourceHandler::GetAmount(PlayerDataKeys::MetaStarAmount);
}

}  // namespace

void RewardChestMetaBadge::OpenRewardPopup() {
    PopupHandler::Instance()->Create(PopupType::RewardChest);
}

void RewardChestMetaBadge::Describe(Engine::Fields& fields) {
    fields.Required("gameManager", m_gameManager);
    fields.Required("gameRules", m_gameRules);
    fields.Required("badgeContainer", m_badgeContainer);
    fields.Required("starProgressLabel", m_starProgressLabel);
    fields.Required("starLabel", m_starLabel);
    fields.Required("progressBarImage", m_progressBarImage);
    fields("minProgressBarWidth", m_minProgressBarWidth);
    fields("maxProgressBarWidth", m_maxProgressBarWidth);
    fields.Required("starFlierTemplate", m_starFlierTemplate);
    fields.Required("starFlierSource", m_starFlierSource);
    fields.Required("starFlierTarget", m_starFlierTarget);
    fields("priority", m_priority);
    fields.Operation("OpenRewardPopup", &RewardChestMetaBadge::OpenRewardPopup);
}

Task<> RewardChestMetaBadge::Run() {
    m_badgeContainer->SetActive(true);
    const bool canOpen = CanOpenChest();
    // Taken once, before the waits below, so that the comparison with the last run and the number
    // remembered from this one agree.
    const int stars = Stars();

    if (PlayerData::GetFlag(PlayerDataFlags::MetaStarChestTutorial)) {
        // With a chest to open, the star has to land before the popup appears. Otherwise the
        // sequence moves on while it is still flying.
        co_await ShowNewStars(stars, /*waitForFlier=*/canOpen);
    } else {
        co_await ShowTutorial();
    }

    m_lastSeenStarAmount = stars;
    // The sequence can run again while the screen stays up.
    StopFollowingStarLabel();
    m_starLabel->OnValueChanged += {this, &RewardChestMetaBadge::UpdateProgressVisuals};

    if (!canOpen) co_return;
    // Counting restarts from 0 after a sale. If 10 stars paid for a chest and the mark stayed at
    // 10, the next ten stars would pass as already seen; from 0, the first one is flown in.
    if (co_await TryCollectChest()) m_lastSeenStarAmount = 0;
}

bool RewardChestMetaBadge::CanOpenChest() const {
    return Stars() >= ChestCost();
}

Task<bool> RewardChestMetaBadge::TryCollectChest() {
    if (!CanOpenChest()) co_return false;
    const Reward coins(PlayerDataKeys::SoftCoinAmount, m_gameRules->GetIntRuleValue(RuleNames::StarChestCoinReward));
    // The braced list is a temporary that ends with this statement, so the reward system has to
    // copy it before it waits, as `MetaRewardSystem` does.
    Task<bool> opening = m_gameManager->RewardSystem().OpenRewardChest(ChestCost(), {coins});
    const bool hasCollected = co_await std::move(opening);

    UpdateProgressVisuals();
    // The badge stays hidden until the next `Run` turns it on again.
    if (hasCollected) m_badgeContainer->SetActive(false);
    co_return hasCollected;
}

Task<> RewardChestMetaBadge::ShowStarFlier() {
    const Ref<Engine::SceneObject> flier = Engine::Instantiate(m_starFlierTemplate, &Owner());
    const auto flight = flier->GetComponent<FlierSystem::FlyerTweenController>();
    const auto view = flier->GetComponent<FlierSystem::FlyerView>();
    flight->SetupFlyer(m_starFlierSource, m_starFlierTarget);
    co_await NextFrame();

    view->ExecuteSpawnVFX();
    // Shared, so that the landing handler and this coroutine can each hold it for as long as they
    // need.
    const auto hasLanded = std::make_shared<bool>(false);
    flight->TweenFlyer({this, [hasLanded] { *hasLanded = true; }});
    while (!*hasLanded) co_await NextFrame();

    view->ExecuteDestroyVFX();
    Engine::Destroy(flier);
    // Ends the pause begun in `OnEnable`, so the number changes as the star arrives.
    m_starLabel->Pause(false);
    UpdateProgressVisuals();
}

void RewardChestMetaBadge::UpdateProgressVisuals() {
    const int cost = ChestCost();
    m_starProgressLabel->SetText(Format("/{0}", cost));
    // With 4 stars and a price of 10 the bar is 0.4 full. A price of 0 or less shows a full bar
    // and avoids the division.
    SetProgressBarFill(cost > 0 ? static_cast<float>(Stars()) / static_cast<float>(cost) : 1.0f);
}

void RewardChestMetaBadge::SetProgressBarFill(float fillPercentage) {
    const Ref<Engine::RectTransform> bar = m_progressBarImage->Owner().Rect();
    // Clamping stops extra stars from stretching the bar: 15 of 10 counts as 1. With widths from
    // 20 to 120, a fill of 0.4 gives 60.
    const float width = std::lerp(m_minProgressBarWidth, m_maxProgressBarWidth, Engine::Clamp01(fillPercentage));
    bar->SetSizeDelta({width, bar->SizeDelta().y});
}

void RewardChestMetaBadge::OnEnable() {
    UpdateProgressVisuals();
    // Holds the old number until `ShowNewStars` or a landing star releases it.
    m_starLabel->Pause(true);
}

Task<> RewardChestMetaBadge::ShowTutorial() {
    co_await ShowStarFlier();
    co_await PopupHandler::ShowPopupAsync(PopupType::RewardChest);
    // Stored last, so a tutorial cut short by leaving the game is shown again.
    PlayerData::SetFlag(PlayerDataFlags::MetaStarChestTutorial);
}

Task<> RewardChestMetaBadge::ShowNewStars(int stars, bool waitForFlier) {
    // The first run has nothing to compare with, so stars from earlier sessions are not flown in
    // as new. After that a rise from 3 to 4 sends a star, while an equal or lower count only
    // refreshes the badge. One star flies however many were gained.
    if (m_lastSeenStarAmount < 0 || m_lastSeenStarAmount >= stars) {
        UpdateProgressVisuals();
        m_starLabel->Pause(false);
    } else if (waitForFlier) {
        co_await ShowStarFlier();
    } else {
        ShowStarFlier().Forget();
    }
}

void RewardChestMetaBadge::StopFollowingStarLabel() {
    m_starLabel->OnValueChanged -= {this, &RewardChestMetaBadge::UpdateProgressVisuals};
}

int RewardChestMetaBadge::ChestCost() const {
    return m_gameRules->GetIntRuleValue(RuleNames::StarChestCost);
}

}  // namespace Nalvo::PuzzleCore::Game::Rewards
