/*
 * Keeps an input field and one numeric rule in step, in both directions. Setup subscribes to the
 * rule event for the number's type and to the end of editing. Typed text is parsed and handed to
 * the rules, and UpdateRuleState writes incoming rule values to the field. The last value received
 * stays in m_state, ready to replace text that is rejected.
 */
#include "PuzzleCore/Rules/Widgets/GameRuleNumberButton.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Scene/Fields.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/Text.h"

namespace Nalvo::PuzzleCore::Rules {

template <class Number>
void GameRuleNumberButton<Number>::Describe(Engine::Fields& fields) {
    fields.Required("label", m_label);
}

template <class Number>
void GameRuleNumberButton<Number>::Setup(const Ref<GameRules>& rules, const GameRules::Rule<Number>& rule) {
    m_rules = rules;
    m_ruleName = rule.GetName();
    if constexpr (std::is_integral_v<Number>) {
        m_rules->OnIntRuleChanged += {this, &GameRuleNumberButton::UpdateRuleState};
    } else {
        m_rules->OnFloatRuleChanged += {this, &GameRuleNumberButton::UpdateRuleState};
    }

    m_inputField = Owner().template GetComponent<Engine::InputField>();
    m_inputField->OnEndEdit += {this, &GameRuleNumberButton::OnEndEdit};
    m_label->SetText(m_ruleName);
    // Comes last because it compares with m_ruleName and writes to m_inputField, both set above.
    UpdateRuleState(rule);
}

template <class Number>
void GameRuleNumberButton<Number>::UpdateRuleState(const GameRules::Rule<Number>& rule) {
    // The event can report other rules of the same number type, so they are told apart by name.
    if (rule.GetName() != m_ruleName) return;
    m_state = rule.GetState();
    m_inputField->SetText(Format("{0}", m_state));
}

template <class Number>
void GameRuleNumberButton<Number>::OnEndEdit(const std::string& text) {
    const std::optional<Number> value = Engine::ParseNumber<Number>(text);
    // Only a float can fail the finite test; an int that parses passes it.
    if (!value || !std::isfinite(*value)) {
        m_inputField->SetText(Format("{0}", m_state));
    } else if constexpr (std::is_integral_v<Number>) {
        // m_state is left alone here and changes only when UpdateRuleState receives the rule.
        m_rules->SetIntRuleState(m_ruleName, *value);
    } else {
        m_rules->SetFloatRuleState(m_ruleName, *value);
    }
}

// The template's members are defined in this source file, so each number type used elsewhere has
// to be instantiated here.
template class GameRuleNumberButton<int>;
template class GameRuleNumberButton<float>;

}  // namespace Nalvo::PuzzleCore::Rules
