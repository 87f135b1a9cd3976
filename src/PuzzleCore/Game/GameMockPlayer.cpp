#include "PuzzleCore/Game/GameMockPlayer.h"

#include "Engine/Scene/Fields.h"
#include "Puzzle/MockUtils/MockPlayer.h"

namespace Nalvo::PuzzleCore::Game {

using Puzzle::MockUtils::MockPlayer;

void GameMockPlayer::Describe(Engine::Fields& fields) {
    fields.Required("rules", m_rules);
}

void GameMockPlayer::Awake() {
    m_initialState = m_rules->GetToggleRuleState(UiBotKey);
    MockPlayer::Instance()->ToggleMocking(m_initialState);
    m_rules->OnToggleRuleChanged += {this, &GameMockPlayer::OnToggleRuleChanged};
}

void GameMockPlayer::OnDestroy() {
    m_rules->OnToggleRuleChanged -= {this, &GameMockPlayer::OnToggleRuleChanged};
    if (m_rules->GetToggleRuleState(UiBotKey) != m_initialState) m_rules->ToggleRuleState(UiBotKey);
}

void GameMockPlayer::OnToggleRuleChanged(const Rules::GameRules::Rule<bool>& toggleRule) {
    if (toggleRule.GetName() == UiBotKey) MockPlayer::Instance()->ToggleMocking(toggleRule.GetState());
}

}  // namespace Nalvo::PuzzleCore::Game
