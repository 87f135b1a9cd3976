#include "PuzzleCore/Game/Progress/PlayerManager.h"

#include "PuzzleCore/Game/Progress/ResourceHandler.h"
#include "PuzzleCore/Rules/GameRules.h"

namespace Nalvo::PuzzleCore::Game {

void PlayerManager::EnsureStartingInventory(const Rules::GameRules& rules) {
    // A player who has spent everything still has the key.
    if (PlayerData::HasKey(PlayerDataKeys::SoftCoinAmount)) return;
    const int coins = rules.GetIntRuleValue(InitialCoinBalanceKey);
    ResourceHandler::AddAmount(PlayerDataKeys::SoftCoinAmount, coins, "seed_inventory");
}

}  // namespace Nalvo::PuzzleCore::Game
