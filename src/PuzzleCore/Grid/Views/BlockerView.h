#pragma once

#include <string_view>
#include <vector>

#include "Engine/Scene/Component.h"

namespace Nalvo::Engine {
class Skeleton;
}

namespace Nalvo::PuzzleCore::Grid::Views {

/// The view of a blocker or a collectible, which reacts when it is hit.
class BlockerView final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;

    /// Plays an animation once on the first skeleton, and loops the other from two seconds after its start.
    void PlayAnimation(std::string_view animationName, std::string_view idleAnimationName) const;

private:
    void Awake() override;

    std::vector<Ref<Engine::Skeleton>> m_skeletonAnimations;
};

}  // namespace Nalvo::PuzzleCore::Grid::Views
