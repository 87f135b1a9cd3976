#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "Engine/Core/Color.h"
#include "PuzzleCore/Grid/SquareGrid.h"
#include "PuzzleCore/Tetris/TetrisValidMoveResolver.h"

namespace Nalvo::PuzzleCore::Grid {
struct BonusBlockActionSignal;
class SquareTile;
namespace Shape {
class ShapeCollectionContainer;
}
}  // namespace Nalvo::PuzzleCore::Grid

namespace Nalvo::PuzzleCore::Tetris {

/// The hand: the slots below the board and the shapes in them. Shapes are this mode's moves, and are paid for when they
/// are dealt; a level's first hand is free.
///
/// Each section below has a source file of its own.
class TetrisShapesHolder final : public Engine::Component {
public:
    /// By slot, in the order of the deal. A slot whose shape has been played keeps its entry.
    using Slots = OrderedMap<int, std::optional<HandShape>>;

    /// From one block of a shape to the next, in the units of the hand's canvas.
    static constexpr float TileSize = 50.0f;

    /// The `Y` of the slots' tiles.
    static constexpr int SlotRow = -1;

    void Describe(Engine::Fields& fields) override;
    void Validate() const override;

    // ---- The hand and the board (TetrisShapesHolder.cpp)

    /// Has the hand follow the board, its goals and its bonus blocks.
    void Initialize();

    int SlotCount() const { return static_cast<int>(m_shapeSlots.size()); }
    const Ref<Grid::SquareTile>& GetSquareTileSlot(int slotIndex) const;
    const Slots& ShapeInSlots() const { return m_shapeInSlots; }
    bool HasShapeInSlot(int slotIndex) const;
    bool HasAnyShape() const;

    /// Whether a coming idle tick is going to deal, or to make room.
    bool HasPendingWork() const;

    /// Takes a played shape out of its slot.
    void RemoveShape(int slotIndex, bool restock);
    void ClearShape(int slotIndex);

    /// Makes room by taking one plain block off the board, at the price of a move.
    void RemoveRandomBlock();

    // ---- Dealing (TetrisShapesHolder.Dealing.cpp)

    /// The table that colours the shapes. Each attempt at a level draws another sequence from it.
    void SetSpawnParameters(const Grid::SpawnTable& spawnParameters, int seed);
    Grid::BlockType GetRandomBlockType() { return m_spawnParameters.GetNextSpawnType(); }

    /// Replaces the whole hand.
    void RestockShapes(bool consumeMoves);

    /// Deals one shape, unless no move is left. An override keeps its colours.
    void CreateShapeInSlot(int slotIndex, std::optional<HandShape> overrideShape, bool moveShapeAnimation,
                           bool consumeMoves);

    /// A template that suits the level and the fill of the board, turned at random; none when there is no template.
    std::optional<HandShape> GetRandomShape(bool requireValidMove) const;

    /// Turns the plain blocks of the hand, or of the next hand when this one is empty, into fendles.
    void TurnBlocksInHandToFendles();

    // ---- Views (TetrisShapesHolder.Views.cpp)

    /// Picks a slot's shape up, and gives a copy of its view at the size of the board's cells.
    Ref<Engine::SceneObject> PrepareDragShape(int slotIndex);

    /// The shape that was picked up last.
    const std::optional<HandShape>& DragShape() const { return m_dragShape; }

    /// Shows or hides the blocks in a slot.
    void EnableSlot(int slotIndex, bool enable) const;
    void RefreshCanvasVisuals() const;

    /// Tints the shapes that fit nowhere.
    void RefreshShapeSlotVisuals() const;

    /// Marks for a moment the cells that a template would cover.
    void VisualiseShape(int offsetX, int offsetY, const HandShape& shape) const;

private:
    void Awake() override { RefreshCanvasVisuals(); }

    // ---- The hand and the board

    void Setup();
    void OnGameTickAction(Grid::GameTickAction gameTickAction);
    void OnAddedMoves();
    void OnBonusActionSignal(const Grid::BonusBlockActionSignal& data);
    bool CustomCheckIfOutOfMoves() const;
    void MakeRoom();
    void CheckForRoom();
    int MovesLeft() const;
    bool IsSlot(int slotIndex) const { return slotIndex >= 0 && slotIndex < SlotCount(); }

    // ---- Dealing

    void LoadStartingShapes();
    void RandomizeHelperShapeSlot();
    std::optional<HandShape> ChooseShape(int slotIndex, std::optional<HandShape> overrideShape);
    std::optional<HandShape> FindHelperShape() const;
    std::optional<HandShape> DrawUnlikeTheHand() const;

    // ---- Views

    Engine::SceneObject& SlotObject(int slotIndex) const;
    Ref<Engine::SceneObject> CreateSlotContainer(int slotIndex) const;
    void ShowShape(const Ref<Engine::SceneObject>& container, const HandShape& shape) const;
    void FlyIn(const Ref<Engine::SceneObject>& container, int slotIndex) const;
    void ShowPanel(bool show) const;

    Ref<Grid::SquareGrid> m_grid;
    Ref<Grid::Shape::ShapeCollectionContainer> m_shapeCollectionContainer;
    Ref<Grid::Shape::ShapeCollection> m_baseShapes;  ///< what the helper shape is chosen from
    std::vector<Ref<Grid::SquareTile>> m_shapeSlots;
    Ref<Engine::Template> m_slotContainerTemplate;
    Ref<Engine::SceneObject> m_shapesLeftCanvas;  ///< its parent is the hand's panel
    Ref<Engine::SceneObject> m_chargeablePowerUpsCanvas;
    Ref<Engine::SceneObject> m_shapeSpawnOrigin;
    Engine::Color m_noValidMovesColor = Engine::Colors::Red;

    Slots m_shapeInSlots;
    std::optional<HandShape> m_dragShape;
    int m_shapeCollectionIndex = 0;
    std::optional<TetrisValidMoveResolver> m_validMoveResolver;  ///< none before the first level
    bool m_validateMovesOnIdle = true;
    Grid::SquareGridSpawnParameters m_spawnParameters;
    bool m_wasOutOfSpace = false;
    bool m_createAllShapesAsFendles = false;
    std::deque<HandShape> m_shapeQueue;  ///< the level's starting shapes
    int m_targetHelperShapeSlot = 0;     ///< gets the helper shape, and is dealt first
    bool m_restockShapes = false;
};

}  // namespace Nalvo::PuzzleCore::Tetris
