/*
 * Fills a menu with one button per block and power-up row, and paints the chosen type onto cells
 * while the menu is open. Start finds the grid, builds the buttons and hides the menu, so it must
 * run before the other calls that use the grid. ShowMenu pushes the tool as the grid's drag
 * handler and HideMenu pops it.
 */
#include "PuzzleCore/Grid/Tools/SquareGridPlaceTool.h"

#include "Engine/Core/Format.h"
#include "Engine/Scene/Fields.h"
#include "Engine/Scene/World.h"
#include "Engine/UI/Documents/UIControls.h"
#include "Engine/UI/Documents/UIDocument.h"
#include "PuzzleCore/Grid/SquareGrid.h"

namespace Nalvo::PuzzleCore::Grid::Tools {

void SquareGridPlaceTool::Describe(Engine::Fields& fields) {
    fields.Required("uiDocument", m_uiDocument);
    fields.Operation("ClearBoard", &SquareGridPlaceTool::ClearBoard);
}

void SquareGridPlaceTool::ShowMenu() {
    StartPlacingBlocks();
    m_uiDocument->Root().SetVisible(true);
}

void SquareGridPlaceTool::HideMenu() {
    StopPlacingBlocks();
    m_uiDocument->Root().SetVisible(false);
}

void SquareGridPlaceTool::PlaceBlock(const Ref<ITile>& targetTile, BlockType blockType) const {
    // Coordinates alone are not enough: a hand slot at (1, 0) would match the board's cell (1, 0),
    // so the tile objects are compared too.
    if (!targetTile || m_targetGrid->GetTile(targetTile->X(), targetTile->Y()) != targetTile) return;
    m_targetGrid->PlaceBlockOnTile(targetTile, blockType, BaseLayer);
}

void SquareGridPlaceTool::ClearBoard() const {
    m_targetGrid->ClearBoard();
}

void SquareGridPlaceTool::StartDrag(const Ref<ITile>& fromTile) {
    PlaceBlock(fromTile, m_blockType);
    m_targetGrid->UpdateAllGridTileVisuals(m_targetGrid->BaseGrid(), false);
}

bool SquareGridPlaceTool::IsUnderShape(const SquareBlock& /*block*/) const {
    throw std::logic_error("IsUnderShape is not implemented: the placement tool drags no shape");
}

void SquareGridPlaceTool::Start() {
    m_targetGrid = Engine::FindComponent<SquareGrid>();
    AddButton("Close", "Close", {this, &SquareGridPlaceTool::HideMenu});
    AddBlockButtons("Block_{0:00}", m_targetGrid->BlockParameters());
    AddBlockButtons("PowerUp_{0:00}", m_targetGrid->PowerUpParameters());
    // Only hides the menu here: m_isPlacingBlocks is still false, so no drag handler is popped.
    HideMenu();
}

void SquareGridPlaceTool::StartPlacingBlocks() {
    // The flag keeps pushes and pops in pairs: showing the menu twice pushes once, and one
    // HideMenu undoes it.
    if (!std::exchange(m_isPlacingBlocks, true)) m_targetGrid->PushDragHandler(this);
}

void SquareGridPlaceTool::StopPlacingBlocks() {
    if (std::exchange(m_isPlacingBlocks, false)) m_targetGrid->PopDragHandler();
}

void SquareGridPlaceTool::AddBlockButtons(std::string_view nameFormat, std::span<const SquareBlockParameters> rows) {
    // Numbering starts at 0, so the third block row's button is named Block_02. The click handler
    // holds its own copy of the type and does not depend on the row later.
    for (int index = 0; const SquareBlockParameters& row : rows) {
        AddButton(Format(nameFormat, index++), row.Name(),
                  {this, [this, type = row.GetBlockType()] { SetBlockType(type); }});
    }
}

void SquareGridPlaceTool::AddButton(std::string name, std::string text, Handler<> onClick) const {
    auto& button = m_uiDocument->Root().Get("Buttons").Add<Engine::UIButton>(std::move(name));
    button.Style = {.Width = 100.0f, .Height = 100.0f};
    button.SetText(std::move(text));
    button.OnClick += std::move(onClick);
}

}  // namespace Nalvo::PuzzleCore::Grid::Tools
