#pragma once

#include <string>
#include <vector>

#include "Engine/Scene/Component.h"
#include "PuzzleCore/Grid/Model/ITile.h"

namespace Nalvo::PuzzleCore::Grid {
class SquareGrid;
}

namespace Nalvo::PuzzleCore::Tetris {

/// Makes each fendle on the board livelier the more of its colour share its row or its column.
class TetrisFendleMatchableVisualiser final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;
    void Validate() const override;

private:
    void Awake() override;

    void UpdateVisuals() const;
    void UpdateVisuals(Grid::BlockType fendleType) const;
    void SetFendleAnimationOnTile(const Grid::ITile& tile, int foundFendlesCount) const;

    Ref<Grid::SquareGrid> m_grid;
    std::vector<std::string> m_animationNames;  ///< for a fendle alone, for two in a line, and so on
};

}  // namespace Nalvo::PuzzleCore::Tetris
