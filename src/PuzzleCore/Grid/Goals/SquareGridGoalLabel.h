#pragma once

#include "Engine/Scene/Component.h"
#include "PuzzleCore/Grid/Model/BlockType.h"

namespace Nalvo::Engine {
class AnimationPlayer;
class Image;
class Text;
}  // namespace Nalvo::Engine

namespace Nalvo::PuzzleCore::Grid {

class SquareGrid;

/// One goal of the level: its counts, and the icon and number that show them.
class SquareGridGoalLabel final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;

    void Setup(const SquareGrid& grid, BlockType goalBlockType, int targetCount);

    /// Without `updateLabel` the old number stays on show.
    void SetCollectedCount(int count, bool updateLabel);
    void PlayAnimation() const;

    int CollectedCountLeft() const { return m_targetCount > m_collectedCount ? m_targetCount - m_collectedCount : 0; }

private:
    Ref<Engine::Image> m_icon;
    Ref<Engine::Text> m_label;
    Ref<Engine::AnimationPlayer> m_animation;
    int m_collectedCount = 0;
    int m_targetCount = 0;
};

}  // namespace Nalvo::PuzzleCore::Grid
