#pragma once

#include "Engine/Scene/Component.h"
#include "PuzzleCore/Grid/MovesSignals.h"

namespace Nalvo::Engine {
class AnimationPlayer;
}

namespace Nalvo::PuzzleCore::UI {

/// Warns, with an animation, that the moves are running low.
class MovesLabel final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;

    void PlayWarningAnimation();
    void StopAnimation();

private:
    void OnEnable() override;
    void OnDisable() override;

    void OnMovesChanged(const Grid::MovesChangedSignal& signal);

    Ref<Engine::AnimationPlayer> m_animation;
};

}  // namespace Nalvo::PuzzleCore::UI
