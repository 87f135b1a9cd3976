#pragma once

#include <utility>

namespace Nalvo::Engine {

/// Runs a function when its scope is left, however that happens. In a task that includes being ended at a wait.
template <class Function>
class [[nodiscard]] ScopeExit {
public:
    explicit ScopeExit(Function function) : m_function(std::move(function)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() { m_function(); }

private:
    Function m_function;
};

}  // namespace Nalvo::Engine
