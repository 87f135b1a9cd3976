/*
 * Shows which cells a row, column or square charge would reach from a given cell. Each preview
 * replaces the one before: the area is cut to the board, marked in a scratch grid, and then drawn
 * as one piece per marked cell. The scratch grid lets every piece find out which neighbours are
 * marked as well, so that the pieces can join into one outline.
 */
#include "PuzzleCore/Grid/PowerUpAreaVisualiser.h"

#include "Engine/Scene/Fields.h"
#include "Engine/Scene/Template.h"
#include "Engine/Scene/World.h"
#include "PuzzleCore/Grid/Model/SquareGridHelper.h"
#include "PuzzleCore/Grid/SquareGrid.h"
#include "PuzzleCore/Grid/Views/PieceComposer.h"

namespace Nalvo::PuzzleCore::Grid {

namespace {

// The mark is just compared with itself, so it says nothing of the blocks on the board.
constexpr BlockType InArea = BlockType::BlockOne;

}

void PowerUpAreaVisualiser::Describe(Engine::Fields& fields) {
    fields.Required("grid", m_grid);
    fields.Required("areaPreviewPieceTemplate", m_areaPreviewPieceTemplate);
    fields.Required("previewShapeContainer", m_previewShapeContainer);
}

void PowerUpAreaVisualiser::PreviewPowerUpType(int x, int y, BlockType powerUpType) const {
    // Clearing comes before the position check, so a position off the board, or a type without an
    // area here, leaves no old preview standing.
    ClearPreviewContainer();
    if (!m_grid->IsValidPosition(x, y)) return;

    if (powerUpType == Blocks::RowCharge) VisualiseRowOrColumn(y, true);
    if (powerUpType == Blocks::ColumnCharge) VisualiseRowOrColumn(x, false);
    if (powerUpType == Blocks::SquareCharge) VisualiseBombArea(x, y, 1);
}

void PowerUpAreaVisualiser::ClearPreviewContainer() const {
    if (m_previewShapeContainer) Engine::DestroyChildren(*m_previewShapeContainer);
}

void PowerUpAreaVisualiser::VisualiseRowOrColumn(int value, bool isRow) const {
    const TileGrid& tiles = m_grid->GetTileGrid();
    VisualiseArea(isRow ? tiles.Row(value) : tiles.Column(value));
}

void PowerUpAreaVisualiser::VisualiseBombArea(int targetX, int targetY, int extension) const {
    // The corners may lie off the board: a target at (0, 0) with extension 1 gives (-1, -1) to (1,
    // 1), which `VisualiseArea` clips.
    VisualiseArea({{targetX - extension, targetY - extension}, {targetX + extension, targetY + extension}});
}

void PowerUpAreaVisualiser::VisualiseArea(const GridRect& area) const {
    BlockGrid marks = MakeEmptyGrid(m_grid->Width(), m_grid->Height());
    for (const auto [x, y] : area.ClippedTo(marks.Cells())) {
        // A shaped board has no cells to clear where it is cut away, so the outline follows its edge.
        if (m_grid->BaseGrid()(x, y).Type != BlockType::HideTile) marks(x, y).Type = InArea;
    }
    // Pieces are made after all marks are set, because the edges of a piece depend on neighbours
    // that come later in the grid as well.
    VisualiseSquareGrid(marks);
}

void PowerUpAreaVisualiser::VisualiseSquareGrid(const BlockGrid& grid) const {
    for (const SquareBlock& mark : grid) {
        if (mark.Type != InArea) continue;
        const glm::vec3 position = m_grid->GetTile(mark.X, mark.Y)->Self()->Position();
        const auto piece = Engine::InstantiateAt(m_areaPreviewPieceTemplate, position, m_previewShapeContainer);
        if (const Ref<Views::PieceComposer> composer = piece->GetComponent<Views::PieceComposer>()) {
            composer->SetConnectedBlocks(SquareGridHelper::GetConnectedEdges(grid, mark, mark.X, mark.Y));
        }
    }
}

}  // namespace Nalvo::PuzzleCore::Grid
