#pragma once

#include <memory>

#include "Engine/Scene/Component.h"
#include "PuzzleCore/Stacks/StacksDragHandler.h"

namespace Nalvo::PuzzleCore::Grid {
class SquareTile;
}

namespace Nalvo::PuzzleCore::Stacks {

/// Makes a scene's board play stacks, and has presses on the charger's button reach it as presses on cells do.
class StacksFactory final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;

private:
    void Awake() override;

    Ref<Grid::SquareGrid> m_squareGrid;
    Ref<Grid::PowerUpCharger> m_powerUpCharger;
    Ref<Grid::SquareTile> m_powerUpChargerButton;
    std::shared_ptr<StacksDragHandler> m_dragHandler;
};

}  // namespace Nalvo::PuzzleCore::Stacks
