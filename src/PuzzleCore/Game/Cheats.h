#pragma once

#include "Engine/Scene/Component.h"

namespace Nalvo::PuzzleCore::Grid {
class SquareGridGoals;
}

// The entry points that a developer's controls can call. In the game as it ships they change nothing.
namespace Nalvo::PuzzleCore::Game {

class GameManager;

class CoreGoalCheats final : public Engine::Component {
public:
    /// Not while a tutorial runs.
    static bool CanCheat();

    void Describe(Engine::Fields& fields) override;

    void CheatOutOfMoves() const;
    void CheatLevelComplete() const;

private:
    Ref<Grid::SquareGridGoals> m_goals;
};

class MetaCheats final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;

    void CheatRefillLives() const {}
    void CheatCoins() const {}

private:
    Ref<GameManager> m_gameManager;
};

}  // namespace Nalvo::PuzzleCore::Game
