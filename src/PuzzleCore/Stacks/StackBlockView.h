#pragma once

#include "Engine/Scene/Component.h"
#include "PuzzleCore/Grid/Model/BlockType.h"

namespace Nalvo::Engine {
class Image;
class Text;
}  // namespace Nalvo::Engine

namespace Nalvo::PuzzleCore::Grid {
class SquareGridSettings;
}

namespace Nalvo::PuzzleCore::Stacks {

/// One slot of the storage: the colour and the amount of its stack, or nothing.
class StackBlockView final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;

    void UpdateVisuals(Grid::BlockType blockType, int blockAmount) const;
    void ShowEmpty() const { UpdateVisuals(Grid::BlockType::Empty, 0); }

private:
    Ref<Grid::SquareGridSettings> m_gridSettings;
    Ref<Engine::Image> m_image;
    Ref<Engine::Text> m_label;
};

}  // namespace Nalvo::PuzzleCore::Stacks
