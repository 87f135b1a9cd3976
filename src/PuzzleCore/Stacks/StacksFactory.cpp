/*
 * On waking, builds the drag handler from the grid and the charger, pushes it onto the grid, and
 * sets the charger's button up as a tile of that same grid.
 */
#include "PuzzleCore/Stacks/StacksFactory.h"

#include "Engine/Scene/Fields.h"
#include "PuzzleCore/Grid/PowerUps/PowerUpCharger.h"
#include "PuzzleCore/Grid/SquareTile.h"

namespace Nalvo::PuzzleCore::Stacks {

void StacksFactory::Describe(Engine::Fields& fields) {
    fields.Required("squareGrid", m_squareGrid);
    fields.Required("powerUpCharger", m_powerUpCharger);
    fields.Required("powerUpChargerButton", m_powerUpChargerButton);
}

void StacksFactory::Awake() {
    m_dragHandler = std::make_shared<StacksDragHandler>(m_squareGrid, m_powerUpCharger);
    // The grid gets a raw pointer, so m_dragHandler has to keep the handler alive.
    m_squareGrid->PushDragHandler(m_dragHandler.get());

    const auto [x, y] = StacksDragHandler::ChargerButtonCell;
    m_powerUpChargerButton->Setup(m_squareGrid, x, y);
}

}  // namespace Nalvo::PuzzleCore::Stacks
