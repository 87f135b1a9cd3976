#pragma once

#include <string>
#include <vector>

#include "PuzzleCore/Rules/GameRules.h"

namespace Nalvo::PuzzleCore::Rules {

/// The rule sets that a mode's levels choose from, and which of them is in force. An entry may be empty.
class GameRulesContainer final : public Engine::Asset {
public:
    void Describe(Engine::Fields& fields) override;

    /// An index outside the list is first moved to its nearest end.
    Ref<GameRules> GetCurrentRule();

    /// Ignores an index that names no set.
    void SetRuleIndex(int ruleIndex);

    std::vector<std::string> GetRulesNames() const;

private:
    std::vector<Ref<GameRules>> m_rules;
    int m_currentRuleIndex = 0;
};

}  // namespace Nalvo::PuzzleCore::Rules
