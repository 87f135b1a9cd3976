#pragma once

#include <functional>

#include "Engine/Tasks/Task.h"

namespace Nalvo::PuzzleCore::Grid {

/// Starts one slow consequence of a clear, such as a flight.
using BlockAction = std::function<Task<>()>;

/// The block actions that wait their turn. The board's tick plays them one at a time.
class IBlockActionHandler {
public:
    virtual ~IBlockActionHandler() = default;

    virtual void EnqueueBlockAction(BlockAction action) = 0;

    /// Starts the next action unless one is running. False when there is nothing to run or to wait for.
    virtual bool TryPlayAction() = 0;
    virtual bool HasQueuedActions() const = 0;
    virtual bool IsRunningAction() const = 0;

    /// Drops the queue and stops waiting for the running action, which ends with its level.
    virtual void Clear() = 0;
};

}  // namespace Nalvo::PuzzleCore::Grid
