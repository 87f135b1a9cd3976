#pragma once

#include <string_view>

#include "PuzzleCore/Game/PlayerData/PlayerData.h"

/// The one way coins and stars change hands: each change is stored, and then reported as one analytics event.
namespace Nalvo::PuzzleCore::Game::ResourceHandler {

/// A balance stops at the ends of the range of an int.
void AddAmount(PlayerDataKeys resourceKey, int amount, std::string_view source);

/// Changes and reports nothing when the balance is too low.
bool TryUseAmount(PlayerDataKeys resourceKey, int amount, std::string_view sink);

int GetAmount(PlayerDataKeys resourceKey);

std::string_view GetResourceAnalyticsName(PlayerDataKeys resourceKey);

}  // namespace Nalvo::PuzzleCore::Game::ResourceHandler
