#pragma once

#include <queue>

#include "Engine/Scene/Component.h"
#include "PuzzleCore/Grid/IBlockActionHandler.h"

namespace Nalvo::PuzzleCore::Grid {

/// The queue of block actions, among the board's children. An action that fails is logged and counts as ended.
class SquareBlockActionHandler final : public Engine::Component, public IBlockActionHandler {
public:
    void EnqueueBlockAction(BlockAction action) override { m_blockTaskQueue.push(std::move(action)); }
    bool TryPlayAction() override;
    bool HasQueuedActions() const override { return !m_blockTaskQueue.empty(); }
    bool IsRunningAction() const override { return !m_runningAction.IsCompleted(); }
    void Clear() override;

private:
    Task<> PlayAction(BlockAction action);

    std::queue<BlockAction> m_blockTaskQueue;
    Task<> m_runningAction;
};

}  // namespace Nalvo::PuzzleCore::Grid
