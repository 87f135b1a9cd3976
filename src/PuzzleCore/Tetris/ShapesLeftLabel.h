#pragma once

#include <optional>

#include "Engine/Scene/Component.h"

namespace Nalvo::Engine {
class Text;
}

namespace Nalvo::PuzzleCore::Grid {
class SquareGridGoals;
}

namespace Nalvo::PuzzleCore::Tetris {

/// Says how many more shapes the moves will pay for.
class ShapesLeftLabel final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;

private:
    void Update() override;

    Ref<Grid::SquareGridGoals> m_goals;
    Ref<Engine::Text> m_label;
    std::optional<int> m_shownCount;
};

}  // namespace Nalvo::PuzzleCore::Tetris
