/*
 * Shows a goal as an icon and the number still to collect, which stops at zero.
 */
#include "PuzzleCore/Grid/Goals/SquareGridGoalLabel.h"

#include "Engine/Animation/AnimationPlayer.h"
#include "Engine/Core/Format.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/Scene/Fields.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "PuzzleCore/Grid/SquareGrid.h"

namespace Nalvo::PuzzleCore::Grid {

void SquareGridGoalLabel::Describe(Engine::Fields& fields) {
    fields.Required("icon", m_icon);
    fields.Required("label", m_label);
    fields("animation", m_animation);
}

void SquareGridGoalLabel::Setup(const SquareGrid& grid, BlockType goalBlockType, int targetCount) {
    const Ref<Engine::Sprite> icon = grid.GetBlockGoalIcon(goalBlockType);
    m_icon->SetSprite(icon);
    // White leaves the sprite's own colours unchanged; without an icon the image is tinted with
    // the block's colour instead.
    m_icon->SetColor(icon ? Engine::Colors::White : grid.GetBlockColor(goalBlockType));
    // The target must be stored first, because the next call works out the number on show from it:
    // a target of 20 with 0 collected shows 20.
    m_targetCount = targetCount;
    SetCollectedCount(0, true);
}

void SquareGridGoalLabel::SetCollectedCount(int count, bool updateLabel) {
    m_collectedCount = count;
    if (!updateLabel) return;
    m_label->SetText(Format("{0}", CollectedCountLeft()));
    PlayAnimation();
}

void SquareGridGoalLabel::PlayAnimation() const {
    if (m_animation) m_animation->PlayDefault();
}

}  // namespace Nalvo::PuzzleCore::Grid
