/*
 * Picks an animation for each fendle whenever the board reports updated visuals. One pass per
 * block type goes over the base layer, counts that type along the cell's row and column, and hands
 * the larger count on to choose the clip. No counts are kept between updates.
 */
#include "PuzzleCore/Tetris/TetrisFendleMatchableVisualiser.h"

#include <algorithm>
#include <stdexcept>

#include "Engine/Animation/Skeleton.h"
#include "Engine/Scene/Fields.h"
#include "PuzzleCore/Grid/SquareGrid.h"

namespace Nalvo::PuzzleCore::Tetris {

using Grid::BlockType;

void TetrisFendleMatchableVisualiser::Describe(Engine::Fields& fields) {
    fields.Required("grid", m_grid);
    fields("animationNames", m_animationNames);
}

void TetrisFendleMatchableVisualiser::Validate() const {
    if (m_animationNames.empty()) throw std::invalid_argument("animationNames needs a name");
}

void TetrisFendleMatchableVisualiser::Awake() {
    m_grid->OnGridVisualsUpdated += {this, [this] { UpdateVisuals(); }};
}

void TetrisFendleMatchableVisualiser::UpdateVisuals() const {
    for (const BlockType type : {BlockType::BlockTwo, BlockType::BlockThree, BlockType::BlockFour}) UpdateVisuals(type);
}

void TetrisFendleMatchableVisualiser::UpdateVisuals(BlockType fendleType) const {
    const Grid::BlockGrid& blocks = m_grid->BaseGrid();
    const auto isFendle = [&](Grid::GridCoordinate cell) { return blocks(cell.x, cell.y).Type == fendleType; };

    for (const auto [x, y] : blocks.Cells()) {
        if (!isFendle({x, y})) continue;
        const auto inRow = std::ranges::count_if(blocks.Row(y), isFendle);
        const auto inColumn = std::ranges::count_if(blocks.Column(x), isFendle);
        SetFendleAnimationOnTile(*m_grid->GetTile(x, y), static_cast<int>(std::max(inRow, inColumn)));
    }
}

void TetrisFendleMatchableVisualiser::SetFendleAnimationOnTile(const Grid::ITile& tile, int foundFendlesCount) const {
    const Ref<Engine::Skeleton> skeleton = tile.Content()->GetComponentInChildren<Engine::Skeleton>();
    if (!skeleton) return;
    // The count includes the fendle itself, so it starts at 1, which is index 0. With three names,
    // counts of 1, 2 and 5 give indexes 0, 1 and 2. Validate refuses an empty list, for which the
    // upper bound of the clamp would fall below the lower.
    const int liveliness = std::clamp(foundFendlesCount, 1, static_cast<int>(m_animationNames.size())) - 1;
    skeleton->SetAnimation(0, m_animationNames[static_cast<std::size_t>(liveliness)], true);
}

}  // namespace Nalvo::PuzzleCore::Tetris
