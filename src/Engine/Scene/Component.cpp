/*
 * Keeps a component's calls in step with its switch and its object. Synchronise compares the state
 * that is due with m_isRunning and acts only on a difference, so calling it again changes nothing.
 */
#include "Engine/Scene/Component.h"

#include "Engine/Core/Format.h"
#include "Engine/Scene/DrawingChanges.h"
#include "Engine/Scene/Fields.h"
#include "Engine/Scene/World.h"
#include "Engine/Tasks/Task.h"

namespace Nalvo::Engine {

namespace {

/// Its first parameter makes the component the task's owner.
Task<> RunLater(Component& component, Fields::BoundOperation operation, float seconds) {
    co_await DelaySeconds(seconds);
    operation(component);
}

}  // namespace

void Component::SetEnabled(bool enabled) {
    m_isEnabled = enabled;
    Synchronise();
}

void Component::InvokeAfter(const std::string& operation, float seconds) {
    Fields::BoundOperation bound = Fields::Of(*this).BindOperation(operation, std::nullopt);
    // An unknown name fails here, at the caller, and not after the delay.
    if (!bound) throw std::invalid_argument(Format("{0} has no operation {1}", NameOfType(typeid(*this)), operation));
    RunLater(*this, std::move(bound), seconds).Forget();
}

void Component::Synchronise() {
    if (!m_hasWoken && Owner().IsActive()) {
        // Set before the call, so that an Awake that switches the component does not wake it a
        // second time.
        m_hasWoken = true;
        RunGuarded([this] { Awake(); });
    }

    // Worked out after Awake, which may itself have switched the component or its object off.
    const bool mustRun = m_isEnabled && Owner().IsActive();
    if (mustRun == m_isRunning) return;
    DrawingChanges::NoteOrder();
    if (!mustRun) {
        m_isRunning = false;
        // An object being destroyed can still stop its components, but no longer starts one.
        RunGuarded([this] { OnDisable(); });
    } else if (!Owner().IsBeingDestroyed()) {
        m_isRunning = true;
        if (!m_hasStarted) World::Current().QueueStart(*this);
        RunGuarded([this] { OnEnable(); });
    }
}

}  // namespace Nalvo::Engine
