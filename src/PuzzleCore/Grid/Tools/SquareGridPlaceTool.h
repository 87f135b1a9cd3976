#pragma once

#include <span>
#include <string>
#include <string_view>

#include "Engine/Core/Handler.h"
#include "Engine/Scene/Component.h"
#include "PuzzleCore/Grid/Model/IGridDragHandler.h"

namespace Nalvo::Engine {
class UIDocument;
}

namespace Nalvo::PuzzleCore::Grid {
class SquareBlockParameters;
class SquareGrid;
}  // namespace Nalvo::PuzzleCore::Grid

namespace Nalvo::PuzzleCore::Grid::Tools {

/// Lets a developer paint blocks onto the running board. While its menu shows it is the board's drag handler, and it
/// holds the board in its `Drag` state, so nothing falls or clears until the menu is closed.
class SquareGridPlaceTool final : public Engine::Component, public GridDragHandlerBase {
public:
    void Describe(Engine::Fields& fields) override;

    void ShowMenu();
    void HideMenu();
    void SetBlockType(BlockType blockType) { m_blockType = blockType; }

    /// Does nothing for a tile that is no cell of the board, such as a slot of the hand.
    void PlaceBlock(const Ref<ITile>& targetTile, BlockType blockType) const;
    void ClearBoard() const;

    bool IsDragging() const override { return true; }
    void StartDrag(const Ref<ITile>& fromTile) override;
    void EndDrag(const Ref<ITile>& /*toTile*/) override {}
    void OnDrag(const Ref<ITile>& onTile, glm::vec3 /*worldPosition*/) override { PlaceBlock(onTile, m_blockType); }
    DropResult ValidateDragPosition(const Ref<ITile>& /*targetTile*/) override { return DropResult::Valid; }
    bool IsUnderShape(const SquareBlock& block) const override;

private:
    void Start() override;

    void StartPlacingBlocks();
    void StopPlacingBlocks();
    void AddBlockButtons(std::string_view nameFormat, std::span<const SquareBlockParameters> rows);
    void AddButton(std::string name, std::string text, Handler<> onClick) const;

    Ref<Engine::UIDocument> m_uiDocument;
    BlockType m_blockType = BlockType::BlockOne;
    Ref<SquareGrid> m_targetGrid;
    bool m_isPlacingBlocks = false;
};

}  // namespace Nalvo::PuzzleCore::Grid::Tools
