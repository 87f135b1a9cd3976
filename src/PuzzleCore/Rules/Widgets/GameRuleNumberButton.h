#pragma once

#include <string>

#include "Engine/Scene/Component.h"
#include "PuzzleCore/Rules/GameRules.h"

namespace Nalvo::Engine {
class InputField;
class Text;
}  // namespace Nalvo::Engine

namespace Nalvo::PuzzleCore::Rules {

/// Makes the input field on its object show and set one int or float rule. A text that is no number is put back.
template <class Number>
class GameRuleNumberButton : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;

    /// Binds the widget, once.
    void Setup(const Ref<GameRules>& rules, const GameRules::Rule<Number>& rule);

private:
    void UpdateRuleState(const GameRules::Rule<Number>& rule);
    void OnEndEdit(const std::string& text);

    Ref<Engine::Text> m_label;
    std::string m_ruleName;
    Ref<GameRules> m_rules;
    Ref<Engine::InputField> m_inputField;
    Number m_state{};
};

class GameRuleIntButton final : public GameRuleNumberButton<int> {};
class GameRuleFloatButton final : public GameRuleNumberButton<float> {};

}  // namespace Nalvo::PuzzleCore::Rules
