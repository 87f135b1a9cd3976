#include "PuzzleCore/Grid/Collapse/SquareBlockActionHandler.h"

#include "Engine/Core/Log.h"

namespace Nalvo::PuzzleCore::Grid {

bool SquareBlockActionHandler::TryPlayAction() {
    if (IsRunningAction()) return true;
    if (m_blockTaskQueue.empty()) return false;

    BlockAction action = std::move(m_blockTaskQueue.front());
    m_blockTaskQueue.pop();
    m_runningAction = PlayAction(std::move(action));
    return true;
}

void SquareBlockActionHandler::Clear() {
    m_blockTaskQueue = {};
    m_runningAction.Forget();
}

Task<> SquareBlockActionHandler::PlayAction(BlockAction action) {
    try {
        co_await action();
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
}

}  // namespace Nalvo::PuzzleCore::Grid
