/*
 * Draws a stack as an icon with a number, or hides both.
 */
#include "PuzzleCore/Stacks/StackBlockView.h"

#include "Engine/Core/Format.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/Scene/Fields.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "PuzzleCore/Grid/Tables/SquareGridSettings.h"

namespace Nalvo::PuzzleCore::Stacks {

void StackBlockView::Describe(Engine::Fields& fields) {
    fields.Required("gridSettings", m_gridSettings);
    fields.Required("image", m_image);
    fields.Required("label", m_label);
}

void StackBlockView::UpdateVisuals(Grid::BlockType blockType, int blockAmount) const {
    // Either sign of emptiness is enough: a colour with amount 0 is hidden, and so is Empty with
    // amount 3.
    const bool holdsStack = blockAmount > 0 && blockType != Grid::BlockType::Empty;
    m_image->SetEnabled(holdsStack);
    m_label->SetEnabled(holdsStack);
    // Leaves before the icon lookup, so no icon is requested for Empty. The hidden image and label
    // keep their last content.
    if (!holdsStack) return;

    m_image->SetSprite(m_gridSettings->GetBlockIcon(blockType));
    m_label->SetText(Format("{0}", blockAmount));
}

}  // namespace Nalvo::PuzzleCore::Stacks
