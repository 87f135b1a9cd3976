/*
 * Declares the pass-through that sits on a slot of the hand and answers with the tile found there.
 */
#pragma once

#include "Engine/Scene/Component.h"
#include "PuzzleCore/Tutorials/ISquareTileInputPassThroughFunction.h"

namespace Nalvo::PuzzleCore::Tetris {

/// Has a tutorial's drag start on a slot of the hand.
class HandSlotSquareTileInputPassThroughFunction final : public Engine::Component,
                                                         public Tutorials::ISquareTileInputPassThroughFunction {
public:
    void Describe(Engine::Fields& fields) override;

    // Uses none of its arguments: the slot is looked up through the TetrisShapesHolder in the
    // scene.
    void Setup(const Engine::Camera& cam, const Engine::RectTransform& canvas, const Grid::TileGrid& grid) override;
    Ref<Grid::SquareTile> RaycastForSquareTile(glm::vec3 position) const override;

private:
    int m_slotIndex = 0;
};

}  // namespace Nalvo::PuzzleCore::Tetris
