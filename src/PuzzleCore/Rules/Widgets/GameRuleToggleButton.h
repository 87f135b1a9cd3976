#pragma once

#include <string>

#include "Engine/Scene/Component.h"
#include "PuzzleCore/Rules/GameRules.h"

namespace Nalvo::Engine {
class Button;
class Text;
}  // namespace Nalvo::Engine

namespace Nalvo::PuzzleCore::Rules {

/// Makes the button on its object show and flip one toggle rule.
class GameRuleToggleButton final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;

    /// Binds the widget, once.
    void Setup(const Ref<GameRules>& rules, const GameRules::ToggleRule& rule);

private:
    void UpdateRuleState(const GameRules::Rule<bool>& rule);

    Ref<Engine::Text> m_label;
    std::string m_ruleName;
    std::string m_trueState = "ON";
    std::string m_falseState = "OFF";
    Ref<GameRules> m_rules;
    Ref<Engine::Button> m_button;  ///< the object's own, taken when the widget is bound
};

}  // namespace Nalvo::PuzzleCore::Rules
