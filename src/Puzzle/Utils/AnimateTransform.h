#pragma once

#include "Engine/Scene/Component.h"

namespace Nalvo::Puzzle::Utils {

/// Moves its object from one target to another, over and over: a pointer that shows a gesture.
class AnimateTransform final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;

    /// Switches every renderer on its object and below it.
    void Show(bool show);

private:
    void Start() override;
    void Update() override;

    void ReplayAnimation();
    void ReturnToStart();

    Ref<Engine::SceneObject> m_fromTarget;
    Ref<Engine::SceneObject> m_toTarget;
    float m_initialDelay = 2.0f;
    float m_speed = 1.0f;  ///< trips a second
    float m_waitToReplay = 1.0f;
    bool m_hideBeforeMoving = true;

    bool m_isShowing = true;
    Ref<Engine::SceneObject> m_tf;  ///< what it moves: its own object
    float m_currentLerp = 0.0f;
    bool m_waitingToReplay = false;
    double m_animationStartedTime = 0.0;
};

}  // namespace Nalvo::Puzzle::Utils
