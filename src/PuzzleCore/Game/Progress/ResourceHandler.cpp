/*
 * Changes the int balances held in the player's data and sends an analytics event for each change.
 * Both directions read the current balance, work out the new one without overflow, store it, and
 * finish in `Report`.
 */
#include "PuzzleCore/Game/Progress/ResourceHandler.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Numbers.h"
#include "PuzzleCore/Analytics/AnalyticsHelper.h"

namespace Nalvo::PuzzleCore::Game::ResourceHandler {

namespace {

void Report(std::string eventName, PlayerDataKeys resourceKey, int amount, std::string_view action) {
    const AnalyticsHelper::Parameters parameters = {
        {"currency", std::string(GetResourceAnalyticsName(resourceKey))},
        {"amount_cur_total", Format("{0}", amount)},
        {"action", std::string(action)},
        {"action_sub1", ""},
    };
    AnalyticsHelper::SendAnalytics(std::move(eventName), parameters);
}

}  // namespace

void AddAmount(PlayerDataKeys resourceKey, int amount, std::string_view source) {
    // Near the limit the sum stays at the largest int instead of wrapping round to a negative
    // balance.
    PlayerData::SetInt(resourceKey, Engine::AddSaturating(GetAmount(resourceKey), amount));
    Report("currency_gain", resourceKey, amount, source);
}

bool TryUseAmount(PlayerDataKeys resourceKey, int amount, std::string_view sink) {
    // Worked out in 64 bits, because the difference of two ints may not fit an int. A balance of 5
    // less 7 gives -2 and is refused; 5 less 5 gives 0 and is allowed.
    const std::int64_t rest = std::int64_t{GetAmount(resourceKey)} - amount;
    if (rest < 0) return false;
    // The upper cap matters for a negative amount, which raises the balance: 2147483647 less -1
    // would otherwise be one too many for an int.
    PlayerData::SetInt(resourceKey, static_cast<int>(std::min<std::int64_t>(rest, std::numeric_limits<int>::max())));
    Report("currency_use", resourceKey, amount, sink);
    return true;
}

int GetAmount(PlayerDataKeys resourceKey) {
    return PlayerData::GetInt(resourceKey);
}

std::string_view GetResourceAnalyticsName(PlayerDataKeys resourceKey) {
    if (resourceKey == PlayerDataKeys::SoftCoinAmount) return "coin";
    if (resourceKey == PlayerDataKeys::MetaStarAmount) return "meta_star";
    return "unknown";
}

}  // namespace Nalvo::PuzzleCore::Game::ResourceHandler
