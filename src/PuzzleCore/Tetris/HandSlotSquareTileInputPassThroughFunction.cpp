/*
 * Moves its object onto a slot of the hand and lifts that slot's views, then finds the tile at a
 * given point by raycast.
 */
#include "PuzzleCore/Tetris/HandSlotSquareTileInputPassThroughFunction.h"

#include "Engine/Scene/Fields.h"
#include "Engine/Scene/World.h"
#include "PuzzleCore/Grid/SquareTile.h"
#include "PuzzleCore/Grid/Views/TileView.h"
#include "PuzzleCore/Tetris/TetrisShapesHolder.h"

namespace Nalvo::PuzzleCore::Tetris {

namespace {
constexpr int AboveTheShade = 10;
}

void HandSlotSquareTileInputPassThroughFunction::Describe(Engine::Fields& fields) {
    fields("slotIndex", m_slotIndex);
}

void HandSlotSquareTileInputPassThroughFunction::Setup(const Engine::Camera& /*cam*/,
                                                       const Engine::RectTransform& /*canvas*/,
                                                       const Grid::TileGrid& /*grid*/) {
    // Needs a TetrisShapesHolder in the scene that has this slot, as both results are dereferenced
    // at once.
    Engine::SceneObject& slot = Engine::FindComponent<TetrisShapesHolder>()->GetSquareTileSlot(m_slotIndex)->Owner();
    Owner().SetPosition({glm::vec2(slot.Position()), Owner().Position().z});
    for (const auto& view : slot.GetComponentsInChildren<Grid::Views::TileView>()) view->Lift(AboveTheShade);
}

Ref<Grid::SquareTile> HandSlotSquareTileInputPassThroughFunction::RaycastForSquareTile(glm::vec3 position) const {
    // The ray starts one Forward before the point, so that a tile lying exactly at the point is
    // still ahead of it.
    const std::optional<Engine::RaycastHit> hit = Engine::Raycast({position - Engine::Forward});
    // Null when nothing is hit, and also when the object hit has no SquareTile.
    return hit ? hit->Object->GetComponent<Grid::SquareTile>() : nullptr;
}

}  // namespace Nalvo::PuzzleCore::Tetris
