#pragma once

#include <vector>

#include "Engine/Scene/Template.h"
#include "PuzzleCore/Grid/Model/BlockType.h"

namespace Nalvo::PuzzleCore::Grid {

struct BlockTypeToTemplate {
    void Describe(Engine::Fields& fields);

    Grid::BlockType BlockType = Grid::BlockType::Empty;
    Ref<Engine::Template> Template;
};

/// One effect or flier for each block type that has one.
class BlockTypeToTemplateContainer final : public Engine::Asset {
public:
    void Describe(Engine::Fields& fields) override;

    /// The template of the type's first row, if any.
    Ref<Engine::Template> GetTemplate(BlockType blockType) const;

private:
    std::vector<BlockTypeToTemplate> m_blockTypeToTemplates;
};

}  // namespace Nalvo::PuzzleCore::Grid
