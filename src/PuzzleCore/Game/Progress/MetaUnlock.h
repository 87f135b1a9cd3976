#pragma once

#include "PuzzleCore/Game/PlayerData/PlayerData.h"
#include "PuzzleCore/Rules/GameRules.h"
#include "PuzzleCore/Rules/RuleNames.h"

namespace Nalvo::PuzzleCore::Game {

/// Whether the player has won enough levels for the meta screen, and with it lives and stars.
inline bool HasUnlockedMeta(const Rules::GameRules& rules) {
    return PlayerData::GetInt(PlayerDataKeys::CurrentLevelIndex) >=
           rules.GetIntRuleValue(Rules::RuleNames::UnlockMetaAfterLevel);
}

}  // namespace Nalvo::PuzzleCore::Game
