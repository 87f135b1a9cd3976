/*
 * Exposes cheats as named operations. The two goal cheats share one gate, CanCheat, and pass the
 * request to the goals component when it opens; otherwise the call does nothing.
 */
#include "PuzzleCore/Game/Cheats.h"

#include "Engine/Scene/Fields.h"
#include "Engine/Scene/World.h"
#include "PuzzleCore/Game/GameManager.h"
#include "PuzzleCore/Grid/Goals/SquareGridGoals.h"

namespace Nalvo::PuzzleCore::Game {

bool CoreGoalCheats::CanCheat() {
    // The search is made on every call, so a tutorial that has just begun or ended counts at once.
    // Where no tutorials component is found, cheating is allowed.
    const Ref<Grid::ITutorials> tutorials = Engine::FindComponent<Grid::ITutorials>();
    return !tutorials || !tutorials->IsTutorialActive();
}

void CoreGoalCheats::Describe(Engine::Fields& fields) {
    fields.Required("goals", m_goals);
    fields.Operation("CheatOutOfMoves", &CoreGoalCheats::CheatOutOfMoves);
    fields.Operation("CheatLevelComplete", &CoreGoalCheats::CheatLevelComplete);
}

void CoreGoalCheats::CheatOutOfMoves() const {
    if (CanCheat()) m_goals->CheatOutOfMoves();
}

void CoreGoalCheats::CheatLevelComplete() const {
    if (CanCheat()) m_goals->CheatLevelComplete();
}

void MetaCheats::Describe(Engine::Fields& fields) {
    fields("gameManager", m_gameManager);
    fields.Operation("CheatRefillLives", &MetaCheats::CheatRefillLives);
    fields.Operation("CheatCoins", &MetaCheats::CheatCoins);
}

}  // namespace Nalvo::PuzzleCore::Game
