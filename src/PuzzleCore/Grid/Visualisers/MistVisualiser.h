#pragma once

#include "Engine/Scene/Component.h"
#include "PuzzleCore/Grid/BoardVisualisers.h"
#include "PuzzleCore/Grid/Model/Array2d.h"
#include "PuzzleCore/Grid/Model/SquareBlock.h"

namespace Nalvo::Engine {
class Template;
}

namespace Nalvo::PuzzleCore::Grid {

class SquareGrid;

/// Shows the overlay grid: mist as one cloud across neighbouring cells, and any other block by its own view.
class MistVisualiser final : public Engine::Component, public IBoardVisualiser {
public:
    void Describe(Engine::Fields& fields) override;
    void UpdateBoard(const SquareGrid& squareGrid) override;
    void Clear() override;

private:
    struct Shown {
        BlockType Type = BlockType::Empty;
        Ref<Engine::SceneObject> View;
    };

    void OnDestroy() override { Clear(); }
    Ref<Engine::SceneObject> CreateView(const SquareGrid& grid, const SquareBlock& block) const;

    Ref<Engine::Template> m_mistTemplate;
    Array2d<Shown> m_spawnedMist;
};

}  // namespace Nalvo::PuzzleCore::Grid
