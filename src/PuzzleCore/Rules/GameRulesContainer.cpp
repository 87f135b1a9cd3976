/*
 * Picks the rule set in force from a list by index, and lists the sets' names.
 */
#include "PuzzleCore/Rules/GameRulesContainer.h"

#include <algorithm>

#include "Engine/Scene/Fields.h"

namespace Nalvo::PuzzleCore::Rules {

void GameRulesContainer::Describe(Engine::Fields& fields) {
    fields("rules", m_rules);
    fields("currentRuleIndex", m_currentRuleIndex);
}

Ref<GameRules> GameRulesContainer::GetCurrentRule() {
    if (m_rules.empty()) return nullptr;
    // The corrected index is stored, not just used: with 3 sets, 7 becomes 2 and stays 2. The
    // empty list is handled first because the upper bound would be -1, below the lower one.
    m_currentRuleIndex = std::clamp(m_currentRuleIndex, 0, static_cast<int>(m_rules.size()) - 1);
    return m_rules[static_cast<std::size_t>(m_currentRuleIndex)];
}

void GameRulesContainer::SetRuleIndex(int ruleIndex) {
    const bool isInList = ruleIndex >= 0 && ruleIndex < std::ssize(m_rules);
    if (isInList && m_rules[static_cast<std::size_t>(ruleIndex)]) m_currentRuleIndex = ruleIndex;
}

std::vector<std::string> GameRulesContainer::GetRulesNames() const {
    std::vector<std::string> names;
    names.reserve(m_rules.size());
    // An empty entry still gets a name, so positions here match the indices that SetRuleIndex
    // takes.
    for (const Ref<GameRules>& rules : m_rules) names.push_back(rules ? rules->Name() : "");
    return names;
}

}  // namespace Nalvo::PuzzleCore::Rules
