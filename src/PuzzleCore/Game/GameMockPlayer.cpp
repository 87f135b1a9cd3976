/*
 * Keeps the MockPlayer on the same object in step with the UiBotKey toggle, from waking until
 * destruction.
 */
#include "PuzzleCore/Game/GameMockPlayer.h"

#include "Engine/Scene/Fields.h"
#include "Puzzle/MockUtils/MockPlayer.h"

namespace Nalvo::PuzzleCore::Game {

using Puzzle::MockUtils::MockPlayer;

void GameMockPlayer::Describe(Engine::Fields& fields) {
    fields.Required("rules", m_rules);
}

void GameMockPlayer::Awake() {
    m_mockPlayer = Owner().GetComponent<MockPlayer>();
    m_initialState = m_rules->GetToggleRuleState(UiBotKey);
    m_mockPlayer->ToggleMocking(m_initialState);
    m_rules->OnToggleRuleChanged += {this, &GameMockPlayer::OnToggleRuleChanged};
}

void GameMockPlayer::OnDestroy() {
    // Unsubscribing comes first, so that putting the rule back does not call into this object
    // while it is being destroyed.
    m_rules->OnToggleRuleChanged -= {this, &GameMockPlayer::OnToggleRuleChanged};
    // Toggling only on a difference restores the value: false at waking and true now flips back to
    // false.
    if (m_rules->GetToggleRuleState(UiBotKey) != m_initialState) m_rules->ToggleRuleState(UiBotKey);
}

void GameMockPlayer::OnToggleRuleChanged(const Rules::GameRules::Rule<bool>& toggleRule) {
    if (toggleRule.GetName() == UiBotKey && m_mockPlayer) m_mockPlayer->ToggleMocking(toggleRule.GetState());
}

}  // namespace Nalvo::PuzzleCore::Game
