/*
 * Looks an int rule up by name and shows it; the rule reference is a required field because the
 * lookup uses it without a null check.
 */
#include "PuzzleCore/UI/RuleIntDataLabel.h"

#include "Engine/Scene/Fields.h"
#include "PuzzleCore/Rules/GameRules.h"

namespace Nalvo::PuzzleCore::UI {

void RuleIntDataLabel::Describe(Engine::Fields& fields) {
    IntLabel::Describe(fields);
    fields.Required("rule", m_rule);
    fields("ruleName", m_ruleName);
}

void RuleIntDataLabel::UpdateValue() {
    Show(m_rule->GetIntRuleValue(m_ruleName));
}

}  // namespace Nalvo::PuzzleCore::UI
