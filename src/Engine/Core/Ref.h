#pragma once

#include <concepts>
#include <cstddef>
#include <typeinfo>

#include "Engine/Core/Object.h"

namespace Nalvo::Engine {

namespace Detail {
[[noreturn]] void ThrowDeadRef(const std::type_info& pointerType, bool wasSet);
Lifetime LifetimeOf(const Object* object);
}  // namespace Detail

/// A weak handle to an Object, or to an interface of one. It tests false once its target is destroyed, and following
/// it then raises an error. `T` may be incomplete wherever the handle is only stored, copied or compared.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}

    template <class U>
    requires std::convertible_to<U*, T*> Ref(U* target)
        : m_target(target), m_lifetime(target ? Detail::LifetimeOf(AsObject(target)) : Lifetime()) {}

    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other)
        : m_target(other.Get()), m_lifetime(other.m_lifetime) {}

    /// The target, or null when there is none or it is gone. Do not keep the pointer across frames.
    T* Get() const { return m_lifetime.IsAlive() ? m_target : nullptr; }

    explicit operator bool() const { return m_lifetime.IsAlive(); }

    T* operator->() const {
        if (!m_lifetime.IsAlive()) Detail::ThrowDeadRef(typeid(T*), m_lifetime.HasObject());
        return m_target;
    }
    T& operator*() const { return *operator->(); }

    /// The same target as a `U`; empty when it is not one.
    template <class U>
    Ref<U> As() const {
        return dynamic_cast<U*>(Get());
    }

    /// Handles whose targets are gone equal an empty one.
    friend bool operator==(const Ref& left, const Ref& right) { return left.Get() == right.Get(); }

private:
    template <class>
    friend class Ref;

    T* m_target = nullptr;
    Lifetime m_lifetime;
};

}  // namespace Nalvo::Engine

namespace Nalvo {
using Engine::Ref;
}
