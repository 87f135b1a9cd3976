#pragma once

#include "Engine/Core/Handler.h"
#include "Engine/Core/Ref.h"

namespace Nalvo::Engine {
class SceneObject;
}

namespace Nalvo::PuzzleCore::FlierSystem {

/// An icon that flies from one object to another. Whoever makes it sets it up, starts it and destroys it.
class IFlyerTween {
public:
    virtual ~IFlyerTween() = default;

    /// Puts it at the start, at its starting size.
    virtual void SetupFlyer(const Ref<Engine::SceneObject>& spawner, const Ref<Engine::SceneObject>& target) = 0;
    virtual void SetupFlyer(const Ref<Engine::SceneObject>& spawner, const Ref<Engine::SceneObject>& target,
                            float duration) = 0;
    virtual void ToggleTrail(bool isEnabled) = 0;

    // Without an object these leave things as they are.
    virtual void SetStartPosition(const Ref<Engine::SceneObject>& spawner) = 0;
    virtual void SetTargetPosition(const Ref<Engine::SceneObject>& target) = 0;

    /// Flies, growing to full size on the way. `onComplete` may be empty.
    virtual void TweenFlyer(Handler<> onComplete) = 0;
};

}  // namespace Nalvo::PuzzleCore::FlierSystem
