#pragma once

#include "Engine/Scene/World.h"
#include "PuzzleCore/Grid/Goals/SquareGridGoals.h"
#include "PuzzleCore/Grid/SquareGrid.h"
#include "Support/BoardPicture.h"
#include "Support/PlaytestTest.h"

namespace Nalvo::Testing {

/// The real scene of a mode, on a level that cannot be won, for a player who has seen every prompt.
class ModeTest : public PlaytestTest {
protected:
    using BlockType = PuzzleCore::Grid::BlockType;

    explicit ModeTest(std::string_view mode) : m_mode(mode) {}

    /// Rules are given as the driver takes them, such as "toggle Allow3X3Matches 1".
    void Begin(std::string_view picture, int moves, std::initializer_list<std::string> rules = {}) {
        m_level.Grid = ReadPicture(picture);
        m_level.Grid.MovesAmount = moves;
        m_level.Goals = {{PuzzleCore::Grid::GoalType::CollectBlockSix, 1}};

        Launch(m_mode);
        UseLevel(Json::parse(WriteLevelText(m_level)));
        Play({"pref DynamicTutorial_Vangle 1", "pref DynamicTutorial_LowMovesAmount 1", "pref SoftCoinAmount 999",
              "rule toggle CollectBlocksForMoves 0"});
        for (const std::string& rule : rules) Play({"rule " + rule});
        Play({"start"});
    }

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

private:
    std::string_view m_mode;
};

}  // namespace Nalvo::Testing
