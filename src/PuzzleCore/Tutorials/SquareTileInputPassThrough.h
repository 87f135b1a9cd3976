#pragma once

#include "Engine/Core/Event.h"
#include "Engine/Input/IPointerHandler.h"
#include "Engine/Scene/Component.h"
#include "Engine/Tasks/Task.h"
#include "PuzzleCore/Tutorials/ISquareTileInputPassThroughFunction.h"

namespace Nalvo::PuzzleCore::Grid {
class SquareGrid;
}

namespace Nalvo::PuzzleCore::Tutorials {

/// An area of a tutorial's prompt that lies over one cell, and decides what of the pointer reaches the board.
///
/// With a target, it passes on a press and its drags, and lets the release count only over the target: any other ends
/// the drag where it began. The target is an area too, on the layer "UI", and may be this one. Without a target it
/// only marks its cell, or completes the step when it is pressed.
class SquareTileInputPassThrough final : public Engine::Component, public Engine::IPointerHandler {
public:
    /// Raised when the taught gesture is complete.
    Event<> OnDragDone;

    /// A position of the world in a canvas's units, from its middle.
    static glm::vec2 ConvertWorldToCanvas(const Engine::Camera& cam, const Engine::RectTransform& canvas,
                                          glm::vec3 worldPosition);
    /// The size on a canvas of a square as wide as the distance from one cell to the next on its right.
    static glm::vec2 GetEdgeSizeOnCanvas(const Engine::Camera& cam, const Engine::RectTransform& canvas, glm::vec3 cell,
                                         glm::vec3 nextCell);

    /// From one cell to the next in the world. A board of one column is measured upward, and a lone cell by its own
    /// size.
    static float CellPitch(const Grid::TileGrid& grid);

    void Describe(Engine::Fields& fields) override;

    /// Puts the area over its cell, and scales its children to units of cells. Due again when the screen changes.
    void Setup(Ref<Grid::SquareGrid> squareGrid, const Engine::Camera& cam, const Engine::RectTransform& canvas,
               const Grid::TileGrid& grid);
    /// Fits its collider, if it has one, to its rectangle.
    void UpdateCollider() const;

    Grid::GridCoordinate Cell() const { return {m_x, m_y}; }
    const Ref<Engine::SceneObject>& Target() const { return m_targetSceneObject; }
    bool TapToContinue() const { return m_tapToContinue; }

    Ref<Grid::SquareTile> RaycastForSquareTile(const Ref<Engine::SceneObject>& go, glm::vec3 position,
                                               bool ignoreOverride, bool useOffset) const;
    Ref<SquareTileInputPassThrough> RaycastForSquareTileInputPasThrough(const Ref<Engine::SceneObject>& go,
                                                                        glm::vec3 position) const;

    void OnPointerDown(const Engine::PointerEvent& event) override;
    void OnDrag(const Engine::PointerEvent& event) override;
    void OnPointerEnter(const Engine::PointerEvent& event) override;
    void OnPointerExit(const Engine::PointerEvent& event) override;
    void OnPointerUp(const Engine::PointerEvent& event) override;

private:
    void OnDestroy() override;

    void Resize(glm::vec2 cellSize) const;
    Task<> NudgeTowardTarget(Ref<Grid::ITile> tile);
    /// The cell that a drag is over. An area without a target has no drags.
    Ref<Grid::SquareTile> DraggedOver(const Engine::PointerEvent& event) const;
    bool IsOverTarget(const Engine::PointerEvent& event) const;

    int m_x = 0;
    int m_y = 0;
    Ref<Engine::SceneObject> m_targetSceneObject;
    bool m_coverWholeBoard = false;
    bool m_tapToContinue = false;
    float m_shakeDelay = 0.5f;  ///< until its cell begins to nudge toward the target

    Ref<Grid::SquareGrid> m_grid;
    Ref<ISquareTileInputPassThroughFunction> m_overrideFunction;
    Ref<Grid::SquareTile> m_startedDragFromTile;
    Handler<> m_onDragDone;  ///< a hook for authored prompts, which none uses: `OnDragDone` is what the step hears
};

}  // namespace Nalvo::PuzzleCore::Tutorials
