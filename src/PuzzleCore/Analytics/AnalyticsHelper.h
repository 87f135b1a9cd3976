#pragma once

#include <cstdint>
#include <string>

#include "Engine/Core/OrderedMap.h"
#include "PuzzleCore/Game/PlayerData/PlayerData.h"

/// The one way out of the game for analytics events.
namespace Nalvo::PuzzleCore::Analytics::AnalyticsHelper {

using Parameters = OrderedMap<std::string, std::string>;

/// Sends an event with the player's common parameters, followed by those of the caller's that have other keys.
/// The event is lost when the services are not listening.
void SendAnalytics(std::string eventName, const Parameters& additionalParameters = {});

/// The parameters that every event carries. Each call uses up one fingerprint.
Parameters GetPlayerEventParams();

/// Appends the entries of `other` whose keys `target` lacks.
void MergeDictionaries(Parameters& target, const Parameters& other);

/// Adds one to a stored 64-bit counter, and gives what it was before.
std::int64_t RaiseCounter(PlayerDataKeys key);

}  // namespace Nalvo::PuzzleCore::Analytics::AnalyticsHelper

namespace Nalvo::PuzzleCore {
namespace AnalyticsHelper = Analytics::AnalyticsHelper;
}
