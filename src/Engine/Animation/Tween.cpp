/*
 * Runs changes to scene objects frame by frame. Start puts a state into the service's list and
 * hands out a Tween that holds it only weakly; the setters reach the state through With, and only
 * while it runs. RunFrame advances the states, which apply their paced progress and at the end run
 * their completion, and then removes those that have ended.
 */
#include "Engine/Animation/Tween.h"

#include <cmath>
#include <optional>

#include "Engine/Core/Time.h"
#include "Engine/Scene/SceneObject.h"

namespace Nalvo::Engine {

struct TweenState {
    bool IsRunning() const { return !HasEnded && Target; }

    void Advance() {
        // Elapsed stands still while the earlier tween runs, so the delay counts from that one's
        // end.
        if (Earlier.IsRunning()) return;
        Elapsed += Time::Delta();
        if (Elapsed < Delay) return;

        float fraction = Duration > 0.0f ? static_cast<float>((Elapsed - Delay) / Duration) : 1.0f;
        const bool isOver = !GoesBackAndForth && fraction >= 1.0f;
        // Folds the fraction into a wave: 0.5 stays 0.5, 1.25 becomes 0.75 on the way back, and
        // 2.5 is 0.5 again.
        if (GoesBackAndForth) fraction = 1.0f - std::abs(1.0f - std::fmod(fraction, 2.0f));

        // A finished tween lands on exactly 1, even when its curve ends elsewhere.
        Apply(isOver ? 1.0f : Pace.Evaluate(fraction));
        if (isOver) Complete();
    }

    void Complete() {
        // The flag is set first, so a completion that cancels its own tween cannot run itself
        // twice.
        if (!std::exchange(HasEnded, true)) Completion();
    }

    Ref<SceneObject> Target;
    float Duration = 0.0f;
    std::function<void(float)> Apply;
    Curve Pace;
    float Delay = 0.0f;
    Tween Earlier;
    bool GoesBackAndForth = false;
    Handler<> Completion;
    double Elapsed = 0.0;
    bool HasEnded = false;
};

template <class Change>
Tween Tween::With(Change change) const {
    const std::shared_ptr<TweenState> state = m_state.lock();
    if (state && state->IsRunning()) change(*state);
    return *this;
}

Tween Tween::SetEase(Ease ease) const {
    return SetEase(Curve({{0.0f, 0.0f}, {1.0f, 1.0f, ease}}));
}

Tween Tween::SetEase(const Curve& curve) const {
    return curve.IsEmpty() ? *this : With([&curve](TweenState& state) { state.Pace = curve; });
}

Tween Tween::SetDelay(float seconds) const {
    return With([seconds](TweenState& state) { state.Delay = seconds; });
}

Tween Tween::After(const Tween& earlier) const {
    return With([&earlier](TweenState& state) { state.Earlier = earlier; });
}

Tween Tween::PingPong() const {
    return With([](TweenState& state) { state.GoesBackAndForth = true; });
}

Tween Tween::OnComplete(Handler<> completion) const {
    return With([&completion](TweenState& state) { state.Completion = std::move(completion); });
}

bool Tween::IsRunning() const {
    const std::shared_ptr<TweenState> state = m_state.lock();
    return state && state->IsRunning();
}

void Tween::Cancel() const {
    With([](TweenState& state) { state.HasEnded = true; });
}

void Tween::CancelWithCompletion() const {
    With([](TweenState& state) { state.Complete(); });
}

Tween Tweens::Move(const Ref<SceneObject>& object, glm::vec3 to, float seconds) {
    return Start(object, seconds, [object, to, from = std::optional<glm::vec3>()](float progress) mutable {
        if (!from) from = object->Position();
        object->SetPosition(glm::mix(*from, to, progress));
    });
}

Tween Tweens::MoveAlong(const Ref<SceneObject>& object, const std::array<glm::vec3, 4>& path, float seconds) {
    return Start(object, seconds, [object, path](float progress) {
        std::array<glm::vec3, 4> points = path;
        // Blends neighbours until one point is left: at progress 0.5, points at 0, 1, 2 and 3
        // become 0.5, 1.5 and 2.5, then 1 and 2, then 1.5.
        for (std::size_t count = points.size() - 1; count > 0; --count) {
            for (std::size_t i = 0; i < count; ++i) points[i] = glm::mix(points[i], points[i + 1], progress);
        }
        object->SetPosition(points.front());
    });
}

Tween Tweens::Scale(const Ref<SceneObject>& object, glm::vec3 to, float seconds) {
    return Start(object, seconds, [object, to, from = std::optional<glm::vec3>()](float progress) mutable {
        // Read at the first step, not at creation, so that a delayed or chained tween starts from
        // the scale the object has by then.
        if (!from) from = object->LocalScale();
        object->SetLocalScale(glm::mix(*from, to, progress));
    });
}

Tween Tweens::Value(const Ref<SceneObject>& object, float from, float to, float seconds,
                    const Handler<float>& onUpdate) {
    return Start(object, seconds, [=](float progress) { onUpdate(std::lerp(from, to, progress)); });
}

void Tweens::RunFrame() {
    // Tweens that are started from a callback take their first step in the next frame.
    const std::size_t count = m_tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A callback may start a tween and make the list reallocate; this refers to the state
        // itself, which stays where it is.
        TweenState& tween = *m_tweens[i];
        try {
            if (tween.IsRunning()) tween.Advance();
        } catch (...) {
            // A tween that throws is ended, and the others still get their step.
            tween.HasEnded = true;
            LogCurrentError();
        }
    }
    std::erase_if(m_tweens, [](const auto& tween) { return !tween->IsRunning(); });
}

Tween Tweens::Start(const Ref<SceneObject>& object, float seconds, std::function<void(float)> apply) {
    const auto state = std::make_shared<TweenState>(TweenState{object, seconds, std::move(apply)});
    Current().m_tweens.push_back(state);
    // An empty pace would evaluate to 0 until the very end, so each tween starts out with a curve.
    return Tween(state).SetEase(Ease::Linear);
}

}  // namespace Nalvo::Engine
