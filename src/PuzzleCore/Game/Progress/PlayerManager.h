/*
 * Seeds the coin balance as a side effect of construction, and holds no state of its own.
 */
#pragma once

#include <string_view>

#include "PuzzleCore/Rules/RuleNames.h"

namespace Nalvo::PuzzleCore::Rules {
class GameRules;
}

namespace Nalvo::PuzzleCore::Game {

/// Gives a new player the starting coins, once.
class PlayerManager {
public:
    static constexpr std::string_view InitialCoinBalanceKey = Rules::RuleNames::StartingCoinBalance;

    explicit PlayerManager(const Rules::GameRules& rules) { EnsureStartingInventory(rules); }

private:
    // The stored key decides, not the balance, so a balance of 0 is not topped up.
    static void EnsureStartingInventory(const Rules::GameRules& rules);
};

}  // namespace Nalvo::PuzzleCore::Game
