/*
 * Makes the drag handler from the three scene references on waking and pushes it onto the board as
 * a plain pointer, so m_dragHandler has to keep it alive while the board may use it.
 */
#include "PuzzleCore/Tetris/TetrisFactory.h"

#include "Engine/Scene/Fields.h"
#include "PuzzleCore/Grid/PowerUps/PowerUpChargerHandler.h"
#include "PuzzleCore/Tetris/TetrisShapesHolder.h"

namespace Nalvo::PuzzleCore::Tetris {

void TetrisFactory::Describe(Engine::Fields& fields) {
    fields.Required("squareGrid", m_squareGrid);
    fields.Required("shapesHolder", m_shapesHolder);
    fields.Required("powerUpChargerHandler", m_powerUpChargerHandler);
}

void TetrisFactory::Awake() {
    m_dragHandler = std::make_shared<TetrisDragHandler>(m_squareGrid, m_shapesHolder, m_powerUpChargerHandler);
    m_squareGrid->PushDragHandler(m_dragHandler.get());
}

}  // namespace Nalvo::PuzzleCore::Tetris
