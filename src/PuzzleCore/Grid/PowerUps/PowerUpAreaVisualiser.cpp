/*
 * Turns a targeted cell and a power-up type into outline pieces laid over the board. The reach is
 * worked out as rectangles, drawn as marks on an empty grid of the board's size, and one piece is
 * then instantiated for each marked cell. Marking everything before placing anything lets each
 * piece learn which of its neighbours belong to the area. The pieces live under one container, and
 * the entry point for aiming empties it before it draws; the narrower drawing methods only add to
 * it.
 */
#include "PuzzleCore/Grid/PowerUps/PowerUpAreaVisualiser.h"

#include "Engine/Scene/Fields.h"
#include "Engine/Scene/Template.h"
#include "Engine/Scene/World.h"
#include "PuzzleCore/Grid/Model/PowerUpReach.h"
#include "PuzzleCore/Grid/Model/SquareGridHelper.h"
#include "PuzzleCore/Grid/SquareGrid.h"
#include "PuzzleCore/Grid/Views/PieceComposer.h"

namespace Nalvo::PuzzleCore::Grid {

namespace {

constexpr BlockType InArea = BlockType::BlockOne;

}

void PowerUpAreaVisualiser::Describe(Engine::Fields& fields) {
    fields.Required("grid", m_grid);
    fields.Required("areaPreviewPieceTemplate", m_areaPreviewPieceTemplate);
    fields.Required("previewShapeContainer", m_previewShapeContainer);
}

void PowerUpAreaVisualiser::PreviewPowerUpType(int x, int y, BlockType powerUpType) const {
    // Clearing comes before the checks, so aiming off the board or with another block type leaves
    // no stale outline behind.
    ClearPreviewContainer();
    if (!m_grid->IsValidPosition(x, y)) return;

    if (!SquareGridBlockChecks::IsOneOf(powerUpType, Blocks::RowCharge, Blocks::ColumnCharge, Blocks::SquareCharge)) {
        return;
    }
    // The rules can make every charge go off as the square one, and the preview shows what will happen.
    switch (PowerUpReach::EffectTypeOf(powerUpType, PowerUpReach::ShapingOf(*m_grid->CurrentRule()))) {
        case Blocks::RowCharge: VisualiseRowOrColumn(y, true); break;
        case Blocks::ColumnCharge: VisualiseRowOrColumn(x, false); break;
        default: VisualiseBombArea(x, y, 1); break;
    }
}

void PowerUpAreaVisualiser::VisualiseRowOrColumn(int value, bool isRow) const {
    const GridCoordinate cell = isRow ? GridCoordinate{0, value} : GridCoordinate{value, 0};
    VisualiseArea(isRow ? PowerUpReach::Row(cell, 0, PowerUpReach::WholeLine)
                        : PowerUpReach::Column(cell, 0, PowerUpReach::WholeLine));
}

void PowerUpAreaVisualiser::VisualiseBombArea(int targetX, int targetY, int extension) const {
    // With an extension of 1, target (4, 4) gives the corners (3, 3) and (5, 5), nine cells. At
    // (0, 0) the rectangle starts at (-1, -1), and the clipping in VisualiseArea keeps the four
    // cells on the board.
    VisualiseArea({GridRect{{targetX - extension, targetY - extension}, {targetX + extension, targetY + extension}}});
}

void PowerUpAreaVisualiser::ClearPreviewContainer() const {
    if (m_previewShapeContainer) Engine::DestroyChildren(*m_previewShapeContainer);
}

// Overlapping rectangles mark a cell once, so it still gets a single piece.
void PowerUpAreaVisualiser::VisualiseArea(const PowerUpReach::Area& area) const {
    BlockGrid marks = MakeEmptyGrid(m_grid->Width(), m_grid->Height());
    for (const GridRect& rect : area) {
        for (const auto [x, y] : rect.ClippedTo(marks.Cells())) {
            // A shaped board has no cells to clear where it is cut away, so the outline follows its edge.
            if (m_grid->BaseGrid()(x, y).Type != BlockType::HideTile) marks(x, y).Type = InArea;
        }
    }
    VisualiseSquareGrid(marks);
}

void PowerUpAreaVisualiser::VisualiseSquareGrid(const BlockGrid& grid) const {
    for (const SquareBlock& mark : grid) {
        if (mark.Type != InArea) continue;
        const glm::vec3 position = m_grid->GetTile(mark.X, mark.Y)->Self()->Position();
        const auto piece = Engine::InstantiateAt(m_areaPreviewPieceTemplate, position, m_previewShapeContainer);
        // A template without a composer still shows its piece, only without joined edges.
        if (const Ref<Views::PieceComposer> composer = piece->GetComponent<Views::PieceComposer>()) {
            composer->SetConnectedBlocks(SquareGridHelper::GetConnectedEdges(grid, mark, mark.X, mark.Y));
        }
    }
}

}  // namespace Nalvo::PuzzleCore::Grid
