#pragma once

#include <memory>

namespace Nalvo::Engine {

/// Tells whether some work has been called off. A token made without a source never is.
class CancellationToken {
public:
    CancellationToken() = default;

    bool IsCancelled() const { return m_cancelled && *m_cancelled; }

private:
    friend class CancellationSource;

    explicit CancellationToken(std::shared_ptr<const bool> cancelled) : m_cancelled(std::move(cancelled)) {}

    std::shared_ptr<const bool> m_cancelled;
};

/// Calls work off, when asked to or when it is destroyed.
class CancellationSource {
public:
    CancellationSource() = default;
    CancellationSource(const CancellationSource&) = delete;
    CancellationSource& operator=(const CancellationSource&) = delete;
    ~CancellationSource() { Cancel(); }

    CancellationToken Token() const { return CancellationToken(m_cancelled); }

    void Cancel() { *m_cancelled = true; }

    /// Cancels the tokens handed out so far; those handed out from now on are fresh.
    void Restart() {
        Cancel();
        m_cancelled = std::make_shared<bool>(false);
    }

private:
    std::shared_ptr<bool> m_cancelled = std::make_shared<bool>(false);
};

/// Raised at a wait to end a task quietly. It is no std::exception, so that handlers of errors let it pass.
struct TaskCancelled {};

}  // namespace Nalvo::Engine

namespace Nalvo {
using Engine::CancellationSource;
using Engine::CancellationToken;
}  // namespace Nalvo
