#pragma once

#include "PuzzleCore/Tetris/TetrisShapesHolder.h"
#include "Support/ModeTest.h"

namespace Nalvo::Testing {

/// A hand shape from a board picture, such as "1 . / 1 2".
inline PuzzleCore::Tetris::HandShape ShapeOf(std::string_view picture) {
    const Layers layers(picture);
    PuzzleCore::Tetris::HandShape shape(layers.Base.Width(), layers.Base.Height());
    for (const auto [x, y] : shape.Cells()) shape(x, y) = ToNumber(layers.Base(x, y).Type);
    return shape;
}

/// The real scene of the shape hand.
class ShapeHandTest : public ModeTest {
protected:
    ShapeHandTest() : ModeTest("shape-hand") {}

    /// Replaces the hand's shapes, free of charge. An empty picture empties its slot.
    static void Deal(std::array<std::string_view, 3> pictures) {
        for (int slot = 0; const std::string_view picture : pictures) {
            Hand().ClearShape(slot);
            if (!picture.empty()) Hand().CreateShapeInSlot(slot, ShapeOf(picture), false, false);
            ++slot;
        }
    }

    static PuzzleCore::Tetris::TetrisShapesHolder& Hand() {
        return *Engine::FindComponent<PuzzleCore::Tetris::TetrisShapesHolder>();
    }

    static int ShapesInHand() { return Hand().HasShapeInSlot(0) + Hand().HasShapeInSlot(1) + Hand().HasShapeInSlot(2); }
};

}  // namespace Nalvo::Testing
