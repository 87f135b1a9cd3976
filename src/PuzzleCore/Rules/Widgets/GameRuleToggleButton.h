#pragma once

#include <string>

#include "Engine/Scene/Component.h"
#include "PuzzleCore/Rules/GameRules.h"

namespace Nalvo::Engine {
class Text;
}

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
    std::string m_trueState = "ON";
    std::string m_falseState = "OFF";
    std::string m_ruleName;
    Ref<GameRules> m_rules;
};

}  // namespace Nalvo::PuzzleCore::Rules
