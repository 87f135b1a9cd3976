/*
 * Builds analytics events out of stored player data and hands them on as signals. SendAnalytics
 * takes the common parameters first, adds the caller's, and sends them together under the event's
 * name. Building the common parameters also raises a stored counter, even if nothing is sent
 * afterwards.
 */
#include "PuzzleCore/Analytics/AnalyticsHelper.h"

#include <limits>

#include "Puzzle/NimbrelWrapper/NimbrelServices.h"
#include "Puzzle/NimbrelWrapper/ServiceSignals.h"

namespace Nalvo::PuzzleCore::Analytics {

using Puzzle::NimbrelWrapper::NimbrelAnalyticsEventSignal;
using Puzzle::NimbrelWrapper::NimbrelServices;

void AnalyticsHelper::SendAnalytics(std::string eventName, const Parameters& additionalParameters) {
    Parameters parameters = GetPlayerEventParams();
    // The common parameters are in place first and win: a caller's "debug" is dropped in favour of
    // "0".
    MergeDictionaries(parameters, additionalParameters);
    Signals::Send(NimbrelAnalyticsEventSignal{std::move(eventName), std::move(parameters)});
}

AnalyticsHelper::Parameters AnalyticsHelper::GetPlayerEventParams() {
    using enum PlayerDataKeys;
    using std::to_string;
    constexpr int LivesAtFirst = 5;
    // The level index is widened to 64 bits before one is added, so the highest int cannot
    // overflow; index 0 is reported as level_max 1.
    return {
        {"fingerprint", to_string(RaiseCounter(AnalyticsFingerprint))},
        {"session_id", to_string(PlayerData::GetLong(SessionId))},
        {"level_max", to_string(PlayerData::GetInt(CurrentLevelIndex) + std::int64_t{1})},
        {"level_attempts", to_string(PlayerData::GetInt(CoreRetryCount))},
        {"bal_hc", to_string(PlayerData::GetInt(SoftCoinAmount))},
        {"bal_meta_star", to_string(PlayerData::GetInt(MetaStarAmount))},
        {"bal_life", to_string(PlayerData::GetInt(LivesAmount, LivesAtFirst))},
        {"network_connection", NimbrelServices::HasNetworkConnection() ? "1" : "0"},
        {"debug", "0"},
    };
}

void AnalyticsHelper::MergeDictionaries(Parameters& target, const Parameters& other) {
    for (const auto& [key, value] : other) target.TryAdd(key, value);
}

std::int64_t AnalyticsHelper::RaiseCounter(PlayerDataKeys key) {
    const std::int64_t count = PlayerData::GetLong(key);
    // A stored 7 returns 7 and leaves 8. At the maximum the counter stays put, and from then on
    // the same number comes back each time.
    if (count < std::numeric_limits<std::int64_t>::max()) PlayerData::SetLong(key, count + 1);
    return count;
}

}  // namespace Nalvo::PuzzleCore::Analytics
