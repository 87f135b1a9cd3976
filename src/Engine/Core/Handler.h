#pragma once

#include <concepts>
#include <memory>
#include <utility>

#include "Engine/Core/Ref.h"

namespace Nalvo::Engine {

/// Something to call later, on behalf of an Object. Once that object is gone, calling the handler does nothing.
///
///     {this, &Board::OnTick}      equals any handler built from the same object and member function
///     {this, [this] { ... }}      equals only its own copies
///     &OnMuteSignal               a static function, which has no object and is always called
template <class... Args>
class Handler {
public:
    Handler() = default;

    Handler(void (*function)(Args...)) : m_callee(std::make_shared<Closure<void (*)(Args...)>>(function)) {}

    template <class Owner, class Method>
    requires std::is_member_function_pointer_v<Method> Handler(Owner* owner, Method method)
        : Handler(owner, BoundMethod<Owner, Method>{owner, method}) {}

    template <class Owner, std::invocable<Args...> Function>
    requires(!std::is_member_function_pointer_v<Function>) Handler(Owner* owner, Function function)
        : m_owner(Detail::LifetimeOf(AsObject(owner))),
          m_callee(std::make_shared<Closure<Function>>(std::move(function))) {}

    /// Whether a call would reach anything.
    explicit operator bool() const { return m_callee && (m_owner.IsAlive() || !m_owner.HasObject()); }

    void operator()(Args... args) const {
        if (!*this) return;
        // The call may well replace the handler that it came through.
        const std::shared_ptr<Callee> callee = m_callee;
        callee->Call(std::forward<Args>(args)...);
    }

    bool operator==(const Handler& other) const {
        if (m_callee == other.m_callee) return true;
        return m_callee && other.m_callee && m_owner == other.m_owner && m_callee->IsSameAs(*other.m_callee);
    }

private:
    struct Callee {
        virtual ~Callee() = default;
        virtual void Call(Args... args) = 0;
        virtual bool IsSameAs(const Callee& other) const = 0;
    };

    template <class Function>
    struct Closure final : Callee {
        explicit Closure(Function function) : Body(std::move(function)) {}

        void Call(Args... args) override { Body(std::forward<Args>(args)...); }

        bool IsSameAs(const Callee& other) const override {
            if constexpr (std::equality_comparable<Function> && !std::is_empty_v<Function>) {
                const auto* sameKind = dynamic_cast<const Closure*>(&other);
                return sameKind && sameKind->Body == Body;
            } else {
                return false;
            }
        }

        Function Body;
    };

    template <class Owner, class Method>
    struct BoundMethod {
        void operator()(Args... args) const { (Target->*Member)(std::forward<Args>(args)...); }
        bool operator==(const BoundMethod&) const = default;

        Owner* Target;
        Method Member;
    };

    Lifetime m_owner;
    std::shared_ptr<Callee> m_callee;
};

}  // namespace Nalvo::Engine

namespace Nalvo {
using Engine::Handler;
}
