/*
 * Finds the template for a block type by walking the rows in their stored order.
 */
#include "PuzzleCore/Grid/Tables/BlockTypeToTemplateContainer.h"

#include <algorithm>

#include "Engine/Scene/Fields.h"

namespace Nalvo::PuzzleCore::Grid {

void BlockTypeToTemplate::Describe(Engine::Fields& fields) {
    fields("blockType", BlockType);
    fields("template", Template);
}

void BlockTypeToTemplateContainer::Describe(Engine::Fields& fields) {
    fields("blockTypeToTemplates", m_blockTypeToTemplates);
}

// Null can mean that no row has the type or that its row has no template set; callers cannot tell
// which.
Ref<Engine::Template> BlockTypeToTemplateContainer::GetTemplate(BlockType blockType) const {
    const auto row = std::ranges::find(m_blockTypeToTemplates, blockType, &BlockTypeToTemplate::BlockType);
    return row == m_blockTypeToTemplates.end() ? nullptr : row->Template;
}

}  // namespace Nalvo::PuzzleCore::Grid
