/*
 * Describes the stored members of a block row by name. The header's getters hand these members out
 * unchanged, so a member added there needs a line here to be described as well.
 */
#include "PuzzleCore/Grid/Tables/SquareBlockParameters.h"

#include "Engine/Rendering/Sprite.h"
#include "Engine/Scene/Fields.h"
#include "Engine/Scene/Template.h"

namespace Nalvo::PuzzleCore::Grid {

void SquareBlockParameters::Describe(Engine::Fields& fields) {
    fields("blockType", m_blockType);
    fields("spawnBlockTypeOnDestroy", m_spawnBlockTypeOnDestroy);
    fields("template", m_template);
    fields("previewTemplate", m_previewTemplate);
    fields("name", m_name);
    fields("color", m_color);
    fields("highlightColor", m_highlightColor);
    fields("icon", m_icon);
    fields("goalIcon", m_goalIcon);
}

}  // namespace Nalvo::PuzzleCore::Grid
