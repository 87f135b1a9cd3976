/*
 * Settles how a task ends: its awaiter runs next if it has one, and a released task without one
 * frees its own frame.
 */
#include "Engine/Tasks/TaskState.h"

#include "Engine/Tasks/Scheduler.h"

namespace Nalvo::Engine {

void TaskState::ThrowIfMustEnd() const {
    if (MustEnd()) throw TaskCancelled();
}

void TaskState::RethrowError() {
    // Taking the error out marks it as seen, so Free() does not report it again.
    if (m_error) std::rethrow_exception(std::exchange(m_error, nullptr));
}

void TaskState::Release(std::coroutine_handle<> self) {
    m_isReleased = true;
    // A finished task will not pass through End() again, so it is freed here.
    if (self.done()) Free(self);
}

void TaskState::SetOwner(const Object& owner) {
    m_owner = owner.GetLifetime();
    m_ownerMemory = owner.weak_from_this().lock();
}

std::coroutine_handle<> TaskState::End(std::coroutine_handle<> self) noexcept {
    // An owner may hold its own finished task, which must then not hold the owner.
    const std::shared_ptr<const Object> ownerMemory = std::move(m_ownerMemory);
    if (m_awaiter) return m_awaiter;
    if (m_isReleased) Free(self);
    return std::noop_coroutine();
}

void TaskState::Free(std::coroutine_handle<> self) noexcept {
    // This object lives in the frame that destroy() frees, so the error is copied out first.
    const std::exception_ptr error = m_error;
    self.destroy();
    if (error) Scheduler::ReportUnobserved(error);
}

}  // namespace Nalvo::Engine
