#pragma once

#include <exception>
#include <memory>

namespace Nalvo::Puzzle::Utils {

/// The last stop for the error of a task that nobody awaited: it goes to the log, and the game goes on.
class TaskExceptionObserver {
public:
    /// Creates the one observer of this run, unless it exists. Called before the first scene loads.
    static void SpinMeUp();

    TaskExceptionObserver();

    /// Stops observing.
    void Dispose();

private:
    static void OnUnobservedTaskException(const std::exception& error);

    static std::unique_ptr<TaskExceptionObserver> s_instance;
};

}  // namespace Nalvo::Puzzle::Utils
