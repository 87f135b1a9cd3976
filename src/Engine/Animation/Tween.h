#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "Engine/Animation/Curve.h"
#include "Engine/Core/Handler.h"
#include "Engine/Core/Service.h"

namespace Nalvo::Engine {

class SceneObject;
struct TweenState;

/// A handle to a change that runs over game time. Once the tween has ended, every operation does nothing.
///
///     m_flight = Tweens::Move(icon, target, 0.5f).SetEase(Ease::InQuad).OnComplete({this, &Flier::Land});
class Tween {
public:
    Tween() = default;

    Tween SetEase(Ease ease) const;

    /// Paces it by a curve from time 0 to 1; an empty curve changes nothing.
    Tween SetEase(const Curve& curve) const;

    Tween SetDelay(float seconds) const;

    /// Has it wait until another tween has ended, which makes a sequence.
    Tween After(const Tween& earlier) const;

    /// Has it run there and back again until it is cancelled.
    Tween PingPong() const;

    Tween OnComplete(Handler<> completion) const;

    bool IsRunning() const;

    /// Stops it where it is.
    void Cancel() const;

    /// Stops it where it is, and runs its completion.
    void CancelWithCompletion() const;

    bool operator==(const Tween& other) const { return m_state.lock() == other.m_state.lock(); }

private:
    friend class Tweens;

    explicit Tween(std::weak_ptr<TweenState> state) : m_state(std::move(state)) {}

    template <class Change>
    Tween With(Change change) const;

    std::weak_ptr<TweenState> m_state;
};

/// Starts and runs tweens. Each belongs to a scene object, and ends without its completion when that is destroyed.
class Tweens : public Service<Tweens> {
public:
    /// Moves an object to a position in the world, from wherever it is when the tween begins.
    static Tween Move(const Ref<SceneObject>& object, glm::vec3 to, float seconds);

    /// Moves an object along a cubic Bézier curve: start, two control points, end.
    static Tween MoveAlong(const Ref<SceneObject>& object, const std::array<glm::vec3, 4>& path, float seconds);

    static Tween Scale(const Ref<SceneObject>& object, glm::vec3 to, float seconds);

    /// Hands `onUpdate` a number on its way, every frame.
    static Tween Value(const Ref<SceneObject>& object, float from, float to, float seconds,
                       const Handler<float>& onUpdate);

    void RunFrame();

private:
    static Tween Start(const Ref<SceneObject>& object, float seconds, std::function<void(float)> apply);

    std::vector<std::shared_ptr<TweenState>> m_tweens;
};

}  // namespace Nalvo::Engine
