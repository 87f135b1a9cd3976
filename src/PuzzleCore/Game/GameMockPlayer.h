#pragma once

#include "Engine/Scene/Component.h"
#include "PuzzleCore/Rules/GameRules.h"

namespace Nalvo::Puzzle::MockUtils {
class MockPlayer;
}

namespace Nalvo::PuzzleCore::Game {

/// Switches the UI bot with a rule, and leaves that rule as it found it.
class GameMockPlayer final : public Engine::Component {
public:
    static constexpr std::string_view UiBotKey = Rules::RuleNames::UIBot;

    void Describe(Engine::Fields& fields) override;

private:
    void Awake() override;
    void OnDestroy() override;

    void OnToggleRuleChanged(const Rules::GameRules::Rule<bool>& toggleRule);

    Ref<Rules::GameRules> m_rules;
    Ref<Puzzle::MockUtils::MockPlayer> m_mockPlayer;  ///< the bot on the same object
    bool m_initialState = false;
};

}  // namespace Nalvo::PuzzleCore::Game
