#pragma once

#include "Engine/Scene/Component.h"
#include "PuzzleCore/Grid/Model/BlockGrid.h"
#include "PuzzleCore/Grid/Model/PowerUpReach.h"

namespace Nalvo::Engine {
class Template;
}

namespace Nalvo::PuzzleCore::Grid {

class SquareGrid;

/// Outlines the cells that the launcher's shot would clear, while the player aims.
class PowerUpAreaVisualiser final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;

    /// Replaces the preview with what the shot would reach. Only the launcher's three charges have one, and only when
    /// aimed at the board.
    void PreviewPowerUpType(int x, int y, BlockType powerUpType) const;
    void ClearPreviewContainer() const;

    /// Outlines row `value` of the board, or column `value`.
    void VisualiseRowOrColumn(int value, bool isRow) const;
    /// Outlines the square of `extension` cells to every side of the target.
    void VisualiseBombArea(int targetX, int targetY, int extension) const;

    /// Outlines the cells of a board-sized grid that hold `BlockOne`.
    void VisualiseSquareGrid(const BlockGrid& grid) const;

private:
    void VisualiseArea(const PowerUpReach::Area& area) const;

    Ref<SquareGrid> m_grid;
    Ref<Engine::Template> m_areaPreviewPieceTemplate;
    Ref<Engine::SceneObject> m_previewShapeContainer;
};

}  // namespace Nalvo::PuzzleCore::Grid
