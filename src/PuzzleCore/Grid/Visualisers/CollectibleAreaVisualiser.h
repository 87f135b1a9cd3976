#pragma once

#include <vector>

#include "Engine/Scene/Component.h"
#include "PuzzleCore/Grid/BoardVisualisers.h"

namespace Nalvo::Engine {
class Template;
}

namespace Nalvo::PuzzleCore::Grid {

class SquareGrid;

/// Marks the bottom cell of every column that holds an egg, which is where the egg is collected.
class CollectibleAreaVisualiser final : public Engine::Component, public IBoardVisualiser {
public:
    void Describe(Engine::Fields& fields) override;
    void UpdateBoard(const SquareGrid& grid) override;

private:
    Ref<Engine::SceneObject> PutMarkerOn(Engine::SceneObject& cell) const;

    Ref<Engine::Template> m_leavesTemplate;
    std::vector<Ref<Engine::SceneObject>> m_tileLeaves;  ///< by column; they go with their cells
};

}  // namespace Nalvo::PuzzleCore::Grid
