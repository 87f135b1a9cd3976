/*
 * Suspends tasks until a later frame in which the chosen clock has reached the end time. Begin()
 * hands the wait to the scheduler, which polls IsOver() and resumes the task, and await_resume()
 * then throws if the task must end.
 */
#include "Engine/Tasks/Waits.h"

#include "Engine/Core/Numbers.h"
#include "Engine/Core/Time.h"
#include "Engine/Tasks/Scheduler.h"

namespace Nalvo::Engine {

Wait::Wait(Clock clock, std::chrono::milliseconds duration)
    : m_clock(clock),
      m_endTime(Now() + std::chrono::duration<double>(duration).count()),
      m_startFrame(Time::FrameCount()) {}

void Wait::await_resume() const {
    if (Scheduler::Current().IsStopping()) throw TaskCancelled();
    m_state->ThrowIfMustEnd();
}

void Wait::Begin(std::coroutine_handle<> task, const TaskState& state) {
    m_task = task;
    m_state = &state;
    Scheduler::Current().Add(*this);
}

double Wait::Now() const {
    return m_clock == Clock::Game ? Time::Now() : Time::RealNow();
}

bool Wait::IsOver() const {
    // Sixty steps of a sixtieth can add up to a hair less than a second, which must not cost a frame.
    constexpr double Tolerance = 1e-7;
    // A 0 ms wait begun at frame count 7 is over at 8. A task that must end counts as over at
    // once, so that it is resumed to throw and unwind.
    return m_state->MustEnd() || (Time::FrameCount() > m_startFrame && Now() + Tolerance >= m_endTime);
}

Wait NextFrame() {
    return Delay(0ms);
}

Wait Delay(std::chrono::milliseconds duration) {
    return {Wait::Clock::Game, duration};
}

Wait DelaySeconds(float seconds) {
    return Delay(std::chrono::milliseconds(RoundHalfToEven(seconds * 1000.0f)));
}

Wait DelayRealTime(std::chrono::milliseconds duration) {
    return {Wait::Clock::Real, duration};
}

}  // namespace Nalvo::Engine
