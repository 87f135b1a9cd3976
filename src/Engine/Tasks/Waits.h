#pragma once

#include <chrono>
#include <coroutine>
#include <cstdint>

#include "Engine/Tasks/TaskState.h"

namespace Nalvo::Engine {

/// A pause in a task. Every wait lasts until the next frame at least, and allocates nothing.
class [[nodiscard]] Wait {
public:
    enum class Clock { Game, Real };

    Wait(Clock clock, std::chrono::milliseconds duration);

    bool await_ready() const { return false; }

    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> task) {
        Begin(task, task.promise());
    }

    void await_resume() const;

private:
    friend class Scheduler;

    void Begin(std::coroutine_handle<> task, const TaskState& state);
    double Now() const;
    bool IsOver() const;

    Clock m_clock;
    double m_endTime;
    std::int64_t m_startFrame;
    std::coroutine_handle<> m_task;
    const TaskState* m_state = nullptr;
};

Wait NextFrame();

/// Waits for a stretch of game time.
Wait Delay(std::chrono::milliseconds duration);

/// Waits for a stretch of game time, rounded half to even to whole milliseconds.
Wait DelaySeconds(float seconds);

/// Waits for a stretch of real time, whatever the time scale.
Wait DelayRealTime(std::chrono::milliseconds duration);

/// `co_await EndWith(token)` does not wait: it ties the rest of the task to a token. Once that is cancelled, the task
/// ends quietly at whichever wait it is in. Tasks that it awaits are not tied by this, and run on until they end.
class [[nodiscard]] EndWith {
public:
    explicit EndWith(CancellationToken token) : m_token(std::move(token)) {}

    bool await_ready() const { return false; }

    template <class Promise>
    bool await_suspend(std::coroutine_handle<Promise> task) {
        task.promise().EndWith(m_token);
        return false;
    }

    void await_resume() const {
        if (m_token.IsCancelled()) throw TaskCancelled();
    }

private:
    CancellationToken m_token;
};

}  // namespace Nalvo::Engine

namespace Nalvo {
using Engine::Delay;
using Engine::DelayRealTime;
using Engine::DelaySeconds;
using Engine::EndWith;
using Engine::NextFrame;
using namespace std::chrono_literals;
}  // namespace Nalvo
