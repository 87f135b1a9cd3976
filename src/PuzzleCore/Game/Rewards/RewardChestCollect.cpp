/*
 * Plays the chest's opening as a timed sequence and creates the coin that flies to the counter.
 * The sequence hides the reward and the offer, plays the idle animation for a second, then starts
 * the opening animation and waits for its event. That event sets a flag which the sequence polls
 * each frame before it reveals the reward and, a second later, the offer to collect.
 */
#include "PuzzleCore/Game/Rewards/RewardChestCollect.h"

#include "Engine/Animation/AnimationPlayer.h"
#include "Engine/Scene/Fields.h"
#include "Engine/Scene/World.h"
#include "Engine/UI/Text.h"
#include "Puzzle/Utils/AnimationEventListener.h"
#include "Puzzle/Utils/Audio/AudioSignals.h"
#include "PuzzleCore/FlierSystem/FlyerTweenController.h"
#include "PuzzleCore/UI/CoinsLabel.h"

namespace Nalvo::PuzzleCore::Game::Rewards {

using FlierSystem::FlyerTweenController;

void RewardChestCollect::Describe(Engine::Fields& fields) {
    fields.Required("rewardInfo", m_rewardInfo);
    fields.Required("itemInfoLabel", m_itemInfoLabel);
    fields.Required("collectContainer", m_collectContainer);
    fields.Required("rewardFlyerTemplate", m_rewardFlyerTemplate);
    fields.Required("coinFlierSource", m_coinFlierSource);
    fields.Required("starChestAnimation", m_starChestAnimation);
    fields.Required("starChestAnimationEventListener", m_starChestAnimationEventListener);
    fields("starChestIdleAnimationName", m_starChestIdleAnimationName);
    fields("starChestOpenAnimationName", m_starChestOpenAnimationName);
}

void RewardChestCollect::SetItemInfo(const std::string& text) {
    m_itemInfoLabel->SetText(text);
}

std::vector<Ref<FlyerTweenController>> RewardChestCollect::SpawnRewardFliers() const {
    // Searches inactive objects too. Without a counter the target is null, and that null is passed
    // on as both parent and destination.
    const Ref<UI::CoinsLabel> counter = Engine::FindComponent<UI::CoinsLabel>(Engine::Inactive::Include);
    const Ref<Engine::SceneObject> target = counter ? counter->CoinFlierTarget() : nullptr;

    // Under its target it is measured in the canvas's units, however far the camera has zoomed for the last board.
    const auto flier = Engine::Instantiate(m_rewardFlyerTemplate, target)->GetComponent<FlyerTweenController>();
    flier->SetupFlyer(m_coinFlierSource, target);
    return {flier};
}

Task<> RewardChestCollect::CollectSequence() {
    // Hidden until the end, so that the offer appears after the reward has been seen.
    m_collectContainer->SetActive(false);
    m_rewardInfo->SetActive(false);
    m_starChestAnimation->Play(m_starChestIdleAnimationName);
    PlaySound(AudioClipEvent::PreOpenRewardChest);
    co_await Delay(1000ms);

    m_starChestAnimation->Play(m_starChestOpenAnimationName);
    // Subscribed only now because the handler accepts an event of any name: one raised during the
    // idle animation would otherwise count as the chest having opened.
    m_starChestAnimationEventListener->OnAnimationEvent += {this, &RewardChestCollect::OnChestAnimationEvent};
    while (!m_isChestOpen) co_await NextFrame();

    PlaySound(AudioClipEvent::OpenRewardChest);
    m_rewardInfo->SetActive(true);
    co_await Delay(1000ms);
    m_collectContainer->SetActive(true);
}

}  // namespace Nalvo::PuzzleCore::Game::Rewards
