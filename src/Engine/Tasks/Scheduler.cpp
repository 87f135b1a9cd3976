#include "Engine/Tasks/Scheduler.h"

#include "Engine/Tasks/Waits.h"

namespace Nalvo::Engine {

Scheduler::~Scheduler() {
    Stop();
}

void Scheduler::RunFrame() {
    // A resumed task may add waits, so the list is walked by index and only as far as it reached before.
    const std::size_t count = m_waits.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (m_isStopping || m_waits[i]->IsOver()) std::exchange(m_waits[i], nullptr)->m_task.resume();
    }
    std::erase(m_waits, nullptr);
}

void Scheduler::Stop() {
    m_isStopping = true;
    while (!m_waits.empty()) RunFrame();
}

void Scheduler::ReportUnobserved(const std::exception_ptr& error) noexcept {
    RunGuarded([&error] {
        try {
            std::rethrow_exception(error);
        } catch (const TaskCancelled&) {  // NOLINT(bugprone-empty-catch): being called off is no failure
        } catch (const std::exception& failure) {
            Current().OnUnobservedError(failure);
        }
    });
}

}  // namespace Nalvo::Engine
