/*
 * Sets up the scene that the view tests share and the helpers they drive it with. The constructor
 * opens the main scene under rules that keep the board still and puts the noting handler in charge
 * of drags. Load then swaps in a level made from a picture, signals the game to load it and waits
 * for rest.
 */
#include "PuzzleCore/Views/ViewsTest.h"

#include <nlohmann/json.hpp>

#include "PuzzleCore/Game/Progress/GameSignals.h"
#include "PuzzleCore/Grid/Levels/SquareBlockLevelGroup.h"
#include "PuzzleCore/Grid/SquareTile.h"
#include "Support/BoardPicture.h"

namespace Nalvo::PuzzleCore::Grid {

// The tile must not be null here, unlike in EndDrag.
void NotingDragHandler::StartDrag(const Ref<ITile>& fromTile) {
    m_isDragging = true;
    Calls.push_back(Format("start {0}", *fromTile.As<SquareTile>()));
}

void NotingDragHandler::EndDrag(const Ref<ITile>& toTile) {
    m_isDragging = false;
    Calls.push_back(toTile ? Format("end {0}", *toTile.As<SquareTile>()) : "end none");
}

ViewsTest::ViewsTest(std::string_view tutorials) {
    // Added before the spawn, since the scene refers to these rules by name.
    AddContent("test/still", R"({"include": "rules/default", "toggleRules": {"DisableGravity": true},
        "intRules": {"CollapseBlockMinAmount": 99}})");
    auto scene =
        nlohmann::json::parse(R"({"include": "scenes/main-base", "components": {"EventSystem": {}}, "overrides": {
        "GameManager": {"active": false},
        "CoreCanvas": {"active": true},
        "Board": {"components": {"SquareGrid": {"ruleContainer": {"rules": ["test/still"]}}}}}})");
    // Indexing creates the objects on this path that the scene text does not have.
    scene["overrides"]["Tutorials"]["components"]["TutorialHandler"] = nlohmann::json::parse(tutorials);
    m_board = Spawn(scene.dump())->GetComponentInChildren<SquareGrid>();
    m_board->PushDragHandler(&m_player);
    m_rules = m_board->CurrentRule();
    RunFrames();
}

void ViewsTest::Load(std::string_view picture) {
    SquareGridLevelData level;
    level.Goals = {{GoalType::CollectBlockOne, 999}};
    level.Grid = Testing::ReadPicture(picture);
    // Set after the picture is read, as that assignment replaces the whole grid, moves included.
    level.Grid.MovesAmount = 20;
    for (const int colour : {1, 2, 3, 4}) level.SpawnParameters.push_back({ToBlockType(colour), 1});
    m_board->LevelGroup()->ReplaceWithSingleLevel(Testing::WriteLevelText(level));
    Signals::Send(Game::GameStateSignal{Game::GameStateChange::LoadCore, Game::GameStateChangeSource::None});
    RunUntilAtRest();
}

void ViewsTest::RunUntilAtRest() {
    RunFrames();
    // A failed assertion leaves this function alone; the calling test carries on.
    ASSERT_TRUE(RunUntil([this] { return m_board->IsAtRest(); }));
}

std::vector<std::string> ViewsTest::ActiveChildren(const Engine::SceneObject& parent) {
    std::vector<std::string> names;
    for (const auto& child : parent.ChildList()) {
        if (child->IsActive()) names.push_back(child->Name());
    }
    return names;
}

}  // namespace Nalvo::PuzzleCore::Grid
