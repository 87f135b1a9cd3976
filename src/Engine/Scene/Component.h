#pragma once

#include <bitset>
#include <memory>
#include <string>

#include "Engine/Core/Ref.h"

namespace Nalvo::Engine {

class Fields;
class SceneObject;

/// The parts of a frame in which components are called, in their order.
enum class Phase { Update, Animate, EndOfFrame, Layout, Count };

/// One behaviour of a scene object. The engine calls the protected functions; an error in one is logged.
class Component : public Object {
public:
    using Factory = std::shared_ptr<Component> (*)();

    template <class T>
    static std::shared_ptr<Component> Make() {
        return std::make_shared<T>();
    }

    /// The scene object that carries this component.
    SceneObject& Owner() const { return *m_owner; }

    bool IsEnabled() const { return m_isEnabled; }
    void SetEnabled(bool enabled);

    /// Whether it is enabled and its object is active: the time between OnEnable and OnDisable.
    bool IsRunning() const { return m_isRunning; }

    /// Calls one of the operations in Describe by its name, after some seconds of game time.
    void InvokeAfter(const std::string& operation, float seconds);

    /// Lists the authored fields and operations. A clone gets these fields, and the defaults of all others.
    virtual void Describe(Fields&) {}

    /// Called on the template when its whole file is read. An error raised here stops the load, with the place added.
    virtual void Validate() const {}

protected:
    /// Once, when its object is first active. A new tree is complete by then, and wakes parents first.
    virtual void Awake() {}
    virtual void OnEnable() {}

    /// Once, after the objects made with it have woken and before its first Update.
    virtual void Start() {}

    // Called every frame while it runs. A component that does not override one is not asked again.
    virtual void Update() { LeavePhase(Phase::Update); }
    virtual void Animate() { LeavePhase(Phase::Animate); }
    virtual void EndOfFrame() { LeavePhase(Phase::EndOfFrame); }
    virtual void Layout() { LeavePhase(Phase::Layout); }

    virtual void OnDisable() {}

    /// Once, if it ever woke. The rest of the tree that goes with it is still there.
    virtual void OnDestroy() {}

    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}

    /// The rectangle of its object has another size than in the frame before.
    virtual void OnRectResized() {}

private:
    friend class RectTransform;
    friend class SceneObject;
    friend class World;

    void LeavePhase(Phase phase) { m_leftPhases.set(static_cast<std::size_t>(phase)); }
    bool HasLeft(Phase phase) const { return m_leftPhases[static_cast<std::size_t>(phase)]; }

    /// Makes the calls that bring the component in line with its switch and its object.
    void Synchronise();

    Ref<SceneObject> m_owner;
    Factory m_factory = nullptr;
    std::bitset<static_cast<std::size_t>(Phase::Count)> m_leftPhases;
    bool m_isEnabled = true;
    bool m_hasWoken = false;
    bool m_isRunning = false;
    bool m_hasStarted = false;
};

}  // namespace Nalvo::Engine
