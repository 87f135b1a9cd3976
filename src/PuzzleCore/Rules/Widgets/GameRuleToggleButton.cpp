/*
 * Shows a toggle rule as its name followed by one of two state texts, and flips it on a click. The
 * click only asks the rules to toggle; the label is rewritten when the change event reaches
 * UpdateRuleState.
 */
#include "PuzzleCore/Rules/Widgets/GameRuleToggleButton.h"

#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"

namespace Nalvo::PuzzleCore::Rules {

void GameRuleToggleButton::Describe(Engine::Fields& fields) {
    fields.Required("label", m_label);
    fields("trueState", m_trueState);
    fields("falseState", m_falseState);
}

void GameRuleToggleButton::Setup(const Ref<GameRules>& rules, const GameRules::ToggleRule& rule) {
    m_rules = rules;
    m_ruleName = rule.GetName();
    // Needs m_ruleName to be set, or the name test would leave the label unwritten.
    UpdateRuleState(rule);
    m_rules->OnToggleRuleChanged += {this, &GameRuleToggleButton::UpdateRuleState};
    m_button = Owner().GetComponent<Engine::Button>();
    m_button->OnClick += {this, [this] { m_rules->ToggleRuleState(m_ruleName); }};
}

void GameRuleToggleButton::UpdateRuleState(const GameRules::Rule<bool>& rule) {
    // With the default texts, a rule named "Gravity" that is on reads "Gravity ON".
    if (rule.GetName() == m_ruleName)
        m_label->SetText(m_ruleName + " " + (rule.GetState() ? m_trueState : m_falseState));
}

}  // namespace Nalvo::PuzzleCore::Rules
