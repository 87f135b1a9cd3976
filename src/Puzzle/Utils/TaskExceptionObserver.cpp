/*
 * Subscribes a static handler to the current scheduler when the single instance is built, and
 * writes the errors that it receives to the log.
 */
#include "Puzzle/Utils/TaskExceptionObserver.h"

#include "Engine/Core/Errors.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Statics.h"
#include "Engine/Tasks/Scheduler.h"

namespace Nalvo::Puzzle::Utils {

std::unique_ptr<TaskExceptionObserver> TaskExceptionObserver::s_instance;

void TaskExceptionObserver::SpinMeUp() {
    if (s_instance) return;
    s_instance = std::make_unique<TaskExceptionObserver>();
    // Clears the static after the run, so that a later SpinMeUp builds and subscribes a new
    // instance instead of returning early.
    Engine::Statics::ResetAfterRun([] { s_instance.reset(); });
}

TaskExceptionObserver::TaskExceptionObserver() {
    Engine::Scheduler::Current().OnUnobservedError += &OnUnobservedTaskException;
}

void TaskExceptionObserver::Dispose() {
    Engine::Scheduler::Current().OnUnobservedError -= &OnUnobservedTaskException;
}

void TaskExceptionObserver::OnUnobservedTaskException(const std::exception& error) {
    Log::Error("Caught UnobservedTaskException, see the exception below\n{0}", Engine::ErrorText(error));
}

}  // namespace Nalvo::Puzzle::Utils
