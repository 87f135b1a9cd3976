/*
 * Plays queued block actions one at a time, driven by calls to TryPlayAction. That returns true
 * while an action runs or when it starts one, and false only when nothing runs or waits.
 */
#include "PuzzleCore/Grid/Collapse/SquareBlockActionHandler.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/ScopeExit.h"

namespace Nalvo::PuzzleCore::Grid {

bool SquareBlockActionHandler::TryPlayAction() {
    if (m_isRunningAction) return true;
    if (m_blockTaskQueue.empty()) return false;

    BlockAction action = std::move(m_blockTaskQueue.front());
    m_blockTaskQueue.pop();
    PlayAction(std::move(action), m_clearCount).Forget();
    return true;
}

void SquareBlockActionHandler::Clear() {
    m_blockTaskQueue = {};
    m_isRunningAction = false;
    ++m_clearCount;
}

Task<> SquareBlockActionHandler::PlayAction(BlockAction action, std::uint64_t clearCount) {
    // However the action ends, also by a wait that its owner's end cuts short, it ends here.
    m_isRunningAction = true;
    // An action started at count 0 that ends after a Clear finds count 1 and leaves the flag to
    // its successor.
    const Engine::ScopeExit ended([this, clearCount] {
        if (clearCount == m_clearCount) m_isRunningAction = false;
    });
    try {
        co_await action();
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
}

}  // namespace Nalvo::PuzzleCore::Grid
