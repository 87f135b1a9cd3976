#pragma once

#include <coroutine>
#include <optional>
#include <utility>

#include "Engine/Tasks/TaskState.h"
#include "Engine/Tasks/Waits.h"

namespace Nalvo::Engine {

namespace Detail {

template <class T>
struct TaskResult {
    template <class U = T>
    void return_value(U&& value) {
        Value.emplace(std::forward<U>(value));
    }
    T Take() { return std::move(*Value); }

    std::optional<T> Value;
};

template <>
struct TaskResult<void> {
    void return_void() {}
    void Take() {}
};

}  // namespace Detail

/// Work that spans frames. It starts at once and runs to its first wait; the caller awaits it or lets it go.
///
/// A task that is a member of an Object ends quietly at its next wait once that object is destroyed, and so do the
/// tasks that await it. Take parameters by value, and never make a capturing lambda a task. g++ 12 frees an aggregate
/// or a lambda twice when it is built inside a `co_await` expression: name the value first, then await.
template <class T = void>
class [[nodiscard]] Task {
public:
    struct promise_type : TaskState, Detail::TaskResult<T> {
        using TaskState::TaskState;

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    };

    /// No task. It counts as completed, and cannot be awaited.
    Task() = default;
    Task(Task&& other) noexcept : m_handle(std::exchange(other.m_handle, nullptr)) {}
    Task& operator=(Task&& other) noexcept {
        const Task replaced(std::exchange(m_handle, std::exchange(other.m_handle, nullptr)));
        return *this;
    }
    ~Task() { Forget(); }

    bool IsCompleted() const { return !m_handle || m_handle.done(); }

    /// Lets the task run on by itself. Its error, if it has one, goes to Scheduler::OnUnobservedError.
    void Forget() {
        if (const auto handle = std::exchange(m_handle, nullptr)) handle.promise().Release(handle);
    }

    /// The result of a completed task; its error is raised instead when it has one.
    T TakeResult() {
        m_handle.promise().RethrowError();
        return m_handle.promise().Take();
    }

    class Awaiter {
    public:
        explicit Awaiter(Task&& task) : m_task(std::move(task)) {}

        bool await_ready() const { return false; }

        template <class Promise>
        bool await_suspend(std::coroutine_handle<Promise> awaiting) {
            m_awaiting = &awaiting.promise();
            if (m_task.IsCompleted()) return false;
            m_task.m_handle.promise().SetAwaiter(awaiting);
            return true;
        }

        T await_resume() {
            m_awaiting->ThrowIfMustEnd();
            return m_task.TakeResult();
        }

    private:
        Task m_task;
        const TaskState* m_awaiting = nullptr;
    };

    Awaiter operator co_await() && { return Awaiter(std::move(*this)); }

private:
    explicit Task(std::coroutine_handle<promise_type> handle) : m_handle(handle) {}

    std::coroutine_handle<promise_type> m_handle;
};

}  // namespace Nalvo::Engine

namespace Nalvo {
using Engine::Task;
}
