#pragma once

#include "Engine/Scene/World.h"
#include "PuzzleCore/Grid/Goals/SquareGridGoals.h"
#include "PuzzleCore/Tetris/TetrisShapesHolder.h"
#include "Support/BoardPicture.h"
#include "Support/PlaytestTest.h"

namespace Nalvo::Testing {

/// A hand shape from a board picture, such as "1 . / 1 2".
inline PuzzleCore::Tetris::HandShape ShapeOf(std::string_view picture) {
    const Layers layers(picture);
    PuzzleCore::Tetris::HandShape shape(layers.Base.Width(), layers.Base.Height());
    for (const auto [x, y] : shape.Cells()) shape(x, y) = ToNumber(layers.Base(x, y).Type);
    return shape;
}

/// The real scene of the shape hand, on a level that cannot be won, for a player who has seen every prompt.
class ShapeHandTest : public PlaytestTest {
protected:
    using BlockType = PuzzleCore::Grid::BlockType;

    /// Rules are given as the driver takes them, such as "toggle Allow3X3Matches 1".
    void Begin(std::string_view picture, int moves, std::initializer_list<std::string> rules = {}) {
        m_level.Grid = ReadPicture(picture);
        m_level.Grid.MovesAmount = moves;
        m_level.Goals = {{PuzzleCore::Grid::GoalType::CollectBlockSix, 1}};

        Launch("shape-hand");
        UseLevel(Json::parse(WriteLevelText(m_level)));
        Play({"pref DynamicTutorial_Vangle 1", "pref DynamicTutorial_LowMovesAmount 1", "pref SoftCoinAmount 999",
              "rule toggle CollectBlocksForMoves 0"});
        for (const std::string& rule : rules) Play({"rule " + rule});
        Play({"start"});
    }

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

    /// An active object of the scene, by its name.
    static Ref<Engine::SceneObject> Shown(std::string_view name) {
        Ref<Engine::SceneObject> found;
        Engine::World::Current().SceneRoot().ForEachObject(Engine::Inactive::Skip, [&](Engine::SceneObject& object) {
            if (object.Name() == name) found = &object;
        });
        return found;
    }

    PuzzleCore::Grid::SquareGrid& Board() { return *m_driver->GetSession().Board(); }
    std::string Picture() { return DrawPicture(Board().BaseGrid(), Board().OverlayGrid()); }
    int Moves() { return Board().Goals()->MovesLeft(); }

    PuzzleCore::Grid::SquareGridLevelData m_level{.SpawnParameters = {{BlockType::BlockOne, 1}}};
};

}  // namespace Nalvo::Testing
