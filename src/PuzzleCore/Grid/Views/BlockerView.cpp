/*
 * Plays a requested animation on the blocker's skeleton and lines up an idle animation to follow
 * it.
 */
#include "PuzzleCore/Grid/Views/BlockerView.h"

#include "Engine/Animation/Skeleton.h"
#include "Engine/Scene/Fields.h"
#include "PuzzleCore/Grid/Views/TileView.h"

namespace Nalvo::PuzzleCore::Grid::Views {

void BlockerView::Describe(Engine::Fields& fields) {
    fields("skeletonAnimations", m_skeletonAnimations);
}

void BlockerView::Awake() {
    TileView::EnsureComponent(Owner(), SortingLayers::BlockView);
}

void BlockerView::PlayAnimation(std::string_view animationName, std::string_view idleAnimationName) const {
    constexpr float SecondsUntilIdle = 2.0f;
    // Only the first skeleton in the list is played; an empty list or a null first entry makes the
    // call do nothing.
    if (m_skeletonAnimations.empty() || !m_skeletonAnimations.front()) return;

    Engine::Skeleton& skeleton = *m_skeletonAnimations.front();
    skeleton.SetAnimation(0, animationName, false);
    // Uses track 0 like the call above, so the idle follows on from that animation. The delay is
    // the same for every animation, whatever its length.
    skeleton.AddAnimation(0, idleAnimationName, true, SecondsUntilIdle);
}

}  // namespace Nalvo::PuzzleCore::Grid::Views
