/*
 * Credits stars for won levels and runs the sale of a chest. A level signal leads straight to a
 * star, while opening a chest wraps the payment in a callback, shows the popup and waits for the
 * first answer. If that answer is to collect, the number labels are paused, the callback moves
 * stars and coins, and a flier's landing releases the labels.
 */
#include "PuzzleCore/Game/Rewards/MetaRewardSystem.h"

#include <memory>
#include <optional>

#include "Engine/Core/Format.h"
#include "Puzzle/Popup/PopupHandler.h"
#include "PuzzleCore/FlierSystem/FlyerTweenController.h"
#include "PuzzleCore/Game/Progress/MetaUnlock.h"
#include "PuzzleCore/Game/Progress/ResourceHandler.h"
#include "PuzzleCore/Game/Rewards/RewardChestCollect.h"
#include "PuzzleCore/UI/PlayerIntDataLabel.h"

namespace Nalvo::PuzzleCore::Game::Rewards {

using namespace Puzzle::Popup;

namespace {

void Purchase(int starCost, const std::vector<Reward>& rewards) {
    // Payment comes first, so a balance that is too low ends the sale before a reward is given.
    if (!ResourceHandler::TryUseAmount(PlayerDataKeys::MetaStarAmount, starCost, "star_chest")) return;
    for (const auto& [key, amount] : rewards) ResourceHandler::AddAmount(key, amount, "star_chest_reward");
}

void PauseLabels(const std::vector<Ref<UI::PlayerIntDataLabel>>& labels, bool pause) {
    for (const auto& label : labels) {
        // The list is kept until the flier lands, and a label may be gone by then.
        if (label) label->Pause(pause);
    }
}

void Collect(const RewardChestCollect& chest, const Handler<>& onCloseAction) {
    const auto labels = Engine::FindComponents<UI::PlayerIntDataLabel>(Engine::Inactive::Include);
    // Has to come before the callback, which changes the balances; otherwise the labels would show
    // the new numbers before the coin arrives.
    PauseLabels(labels, true);
    onCloseAction();

    for (const auto& flier : chest.SpawnRewardFliers()) {
        // Captures copies, since it runs after `Collect` has returned.
        const auto land = [labels, flier] {
            PauseLabels(labels, false);
            Engine::Destroy(&flier->Owner());
        };
        flier->TweenFlyer({flier.Get(), land});
    }
}

}  // namespace

MetaRewardSystem::MetaRewardSystem(Ref<Rules::GameRules> gameRules) : m_gameRules(std::move(gameRules)) {
    Signals::Connect<LevelCompletedSignal>({this, &MetaRewardSystem::OnLevelCompletedSignal});
}

std::unique_ptr<IRewardSystem> MetaRewardSystem::Make(Ref<Rules::GameRules> gameRules) {
    return std::make_unique<MetaRewardSystem>(std::move(gameRules));
}

void MetaRewardSystem::Dispose() {
    Signals::Disconnect<LevelCompletedSignal>({this, &MetaRewardSystem::OnLevelCompletedSignal});
}

Task<bool> MetaRewardSystem::OpenRewardChest(int starCost, const std::vector<Reward>& rewards) {
    // The callback copies the price and rewards because it runs when the player answers, by which
    // time the caller's list may no longer exist.
    return RewardChestOpenSequence(rewards, {this, [starCost, rewards] { Purchase(starCost, rewards); }});
}

Task<bool> MetaRewardSystem::RewardChestOpenSequence(std::vector<Reward> rewards, Handler<> onCloseAction) {
    const Ref<Popup> popup = PopupHandler::Instance()->Create(PopupType::RewardChestCollect);
    const Ref<RewardChestCollect> chest = popup->Owner().GetComponentInChildren<RewardChestCollect>();
    // Shows the amount of the first reward alone, so a single reward of 50 reads "50". An empty
    // list makes `at` throw.
    chest->SetItemInfo(Format("{0}", rewards.at(0).second));

    // Collecting happens inside the report, because the button that makes it goes on to close the popup.
    const auto hasCollected = std::make_shared<std::optional<bool>>();
    // The answer is shared between this handler and the waiting coroutine. While it is empty
    // nobody has answered; after that it holds true for collect and false for any other input.
    const auto takeFirstAnswer = [hasCollected, chest, onCloseAction](const std::string& input) {
        // Later inputs are dropped, so pressing twice cannot pay twice.
        if (hasCollected->has_value()) return;
        *hasCollected = input == PopupInput::Collect;
        if (**hasCollected) Collect(*chest, onCloseAction);
    };
    popup->OnPlayerInput += {this, takeFirstAnswer};

    while (popup && !hasCollected->has_value()) co_await NextFrame();
    // A popup that went away unanswered counts as not collected.
    co_return hasCollected->value_or(false);
}

void MetaRewardSystem::OnLevelCompletedSignal(const LevelCompletedSignal&) {
    // The level index is already raised here, so the level that reaches the threshold pays too:
    // with a threshold of 5, the win that takes the index from 4 to 5 earns a star.
    if (HasUnlockedMeta(*m_gameRules)) ResourceHandler::AddAmount(PlayerDataKeys::MetaStarAmount, 1, "level_complete");
}

}  // namespace Nalvo::PuzzleCore::Game::Rewards
