#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>

#include "Engine/Scene/World.h"
#include "PuzzleCore/Grid/Model/IGridDragHandler.h"
#include "PuzzleCore/Grid/SquareGrid.h"
#include "Support/EngineTest.h"

namespace Nalvo::PuzzleCore::Grid {

/// A way of playing that changes nothing, and notes what the tiles tell it: "start (1,2)", "end none".
class NotingDragHandler final : public GridDragHandlerBase, public Engine::Object {
public:
    bool IsDragging() const override { return m_isDragging; }
    void StartDrag(const Ref<ITile>& fromTile) override;
    void EndDrag(const Ref<ITile>& toTile) override;
    void OnDrag(const Ref<ITile>&, glm::vec3 worldPosition) override { LastDragPosition = worldPosition; }
    glm::vec2 GetShapeOffset() const override { return ShapeOffset; }

    std::vector<std::string> Calls;
    glm::vec3 LastDragPosition{0.0f};
    glm::vec2 ShapeOffset{0.0f};

private:
    bool m_isDragging = false;
};

/// The real base of the main scenes. Until a test changes the rules nothing on its board falls, spawns or clears.
class ViewsTest : public Testing::EngineTest {
protected:
    /// Opens the scene. `tutorials` holds fields for its tutorial handler.
    explicit ViewsTest(std::string_view tutorials = "{}");

    /// Builds a level of 20 moves from a picture, and runs until its board is at rest.
    void Load(std::string_view picture);
    void RunUntilAtRest();

    Engine::SceneObject& CellObject(int x, int y) const { return *m_board->GetTile(x, y)->Self(); }
    glm::vec2 CellPosition(int x, int y) const { return CellObject(x, y).Position(); }
    /// The names of the active children of an object.
    static std::vector<std::string> ActiveChildren(const Engine::SceneObject& parent);

    NotingDragHandler m_player;
    Ref<SquareGrid> m_board;
    Ref<Rules::GameRules> m_rules;
};

}  // namespace Nalvo::PuzzleCore::Grid
