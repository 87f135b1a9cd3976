#pragma once

#include <functional>
#include <memory>

#include "Engine/Core/Event.h"
#include "PuzzleCore/Grid/Model/SquareBlock.h"

namespace Nalvo::PuzzleCore::Grid {

class ISquareGridCollapser;
class SquareGrid;

/// What the board and the ways of playing ask of the power-ups: the board's tick sets them off, its views preview what
/// a group would leave, and a move can queue one.
class ISquareGridPowerUpHandler {
public:
    /// Makes the handler of a board, which the board makes at its first level.
    using Maker = std::function<std::shared_ptr<ISquareGridPowerUpHandler>(SquareGrid&, Ref<ISquareGridCollapser>)>;

    virtual ~ISquareGridPowerUpHandler() = default;

    /// Raised with the type of every power-up that goes off.
    virtual Event<BlockType>& OnPowerUpActivation() = 0;

    /// Lets go of the board; the board calls it when it is destroyed.
    virtual void Dispose() = 0;

    /// Whether a power-up is waiting to appear or to go off, or is going off.
    virtual bool IsBusy() const = 0;

    /// What a group of this size leaves behind; `Empty` for nothing. Equally good power-ups are drawn between.
    virtual BlockType GetPowerUpTypeFromCollapsedBlockCount(int blockCount) const = 0;

    /// The rocket that the next group gets. They alternate.
    virtual BlockType RocketPowerUpOrientation() const = 0;

    /// Creates the power-ups that waited for the queue to be spent.
    virtual void CreatePowerUpsFromQueue() = 0;

    /// Does nothing for a block whose `Id` is queued already.
    virtual void AddPowerUpToQueue(SquareBlock powerUpBlock, BlockType otherBlockType, bool clearPowerUpTile) = 0;
    virtual bool HasPowerUpsInActivationQueue() const = 0;

    /// Sets off the next power-up. False when there is none and no colour bomb is at work.
    virtual bool ActivateNextPowerUp(bool isChainReaction) = 0;
};

}  // namespace Nalvo::PuzzleCore::Grid
