#pragma once

#include <cstdint>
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
    bool IsRunningAction() const override { return m_isRunningAction; }
    void Clear() override;

private:
    Task<> PlayAction(BlockAction action, std::uint64_t clearCount);

    std::queue<BlockAction> m_blockTaskQueue;
    bool m_isRunningAction = false;
    /// How often the queue was dropped. An action let go by a drop must not end the one that runs after it.
    std::uint64_t m_clearCount = 0;
};

}  // namespace Nalvo::PuzzleCore::Grid
