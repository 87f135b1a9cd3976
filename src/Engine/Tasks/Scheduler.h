#pragma once

#include <exception>
#include <vector>

#include "Engine/Core/Event.h"
#include "Engine/Core/Service.h"

namespace Nalvo::Engine {

class Wait;

/// Resumes waiting tasks on the frame loop, in the order in which they began to wait.
class Scheduler : public Service<Scheduler> {
public:
    Scheduler() = default;
    ~Scheduler();

    /// Raised with the error of a task that nobody awaited.
    Event<const std::exception&> OnUnobservedError;

    /// Resumes every task whose wait is over.
    void RunFrame();

    /// Ends every waiting task, and every task that begins to wait meanwhile.
    void Stop();
    bool IsStopping() const { return m_isStopping; }

private:
    friend class TaskState;
    friend class Wait;

    static void ReportUnobserved(const std::exception_ptr& error) noexcept;

    void Add(Wait& wait) { m_waits.push_back(&wait); }

    std::vector<Wait*> m_waits;  ///< each lives in the frame of its suspended task
    bool m_isStopping = false;
};

}  // namespace Nalvo::Engine
