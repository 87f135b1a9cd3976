#pragma once

#include <coroutine>
#include <exception>
#include <memory>

#include "Engine/Core/Object.h"
#include "Engine/Tasks/Cancellation.h"

namespace Nalvo::Engine {

/// What every task's promise holds, whatever its result: whom it works for, who waits for it, and how it ended.
class TaskState {
public:
    TaskState() = default;

    /// A member coroutine is handed its object first, and that becomes the task's owner.
    template <class First, class... Rest>
    explicit TaskState(const First& first, const Rest&...) {
        if constexpr (std::is_base_of_v<Object, First>) SetOwner(first);
    }

    /// Whether the task's owner is gone or its token is cancelled, so that it must not run on.
    bool MustEnd() const { return m_token.IsCancelled() || (m_owner.HasObject() && !m_owner.IsAlive()); }
    void ThrowIfMustEnd() const;

    void EndWith(CancellationToken token) { m_token = std::move(token); }
    void SetAwaiter(std::coroutine_handle<> awaiter) { m_awaiter = awaiter; }
    void RethrowError();

    /// Lets go of the task: it is freed when it ends, and an error that nobody has seen is then reported.
    void Release(std::coroutine_handle<> self);

    // What the compiler calls.
    std::suspend_never initial_suspend() const noexcept { return {}; }
    auto final_suspend() noexcept { return Ending{this}; }
    void unhandled_exception() noexcept { m_error = std::current_exception(); }

private:
    struct Ending {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<> self) const noexcept { return State->End(self); }
        void await_resume() const noexcept {}

        TaskState* State;
    };

    void SetOwner(const Object& owner);
    std::coroutine_handle<> End(std::coroutine_handle<> self) noexcept;
    void Free(std::coroutine_handle<> self) noexcept;

    Lifetime m_owner;
    std::shared_ptr<const Object> m_ownerMemory;  ///< lets the task's locals unwind after a shared owner is destroyed
    CancellationToken m_token;
    std::coroutine_handle<> m_awaiter;
    std::exception_ptr m_error;
    bool m_isReleased = false;
};

}  // namespace Nalvo::Engine
