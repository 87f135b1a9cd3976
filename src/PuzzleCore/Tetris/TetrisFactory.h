#pragma once

#include <memory>

#include "Engine/Scene/Component.h"
#include "PuzzleCore/Tetris/TetrisDragHandler.h"

namespace Nalvo::PuzzleCore::Tetris {

/// Makes a scene's board play the shape hand. It must wake after the launcher, so that on an idle tick a shot is loaded
/// before the hand looks for room.
class TetrisFactory final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;

private:
    void Awake() override;

    Ref<Grid::SquareGrid> m_squareGrid;
    Ref<TetrisShapesHolder> m_shapesHolder;
    Ref<Grid::PowerUpChargerHandler> m_powerUpChargerHandler;
    std::shared_ptr<TetrisDragHandler> m_dragHandler;
};

}  // namespace Nalvo::PuzzleCore::Tetris
