#pragma once

#include <vector>

#include "Engine/Core/Event.h"
#include "PuzzleCore/Grid/Model/CollapsedTilesInfo.h"

namespace Nalvo::PuzzleCore::Grid {

class IBlockActionHandler;
class ITile;

/// A block that flies from one cell and lands in another.
struct SpawnPair {
    SquareBlock Source;          ///< its type chooses the flier
    SquareBlock Target;          ///< where it lands, and as what
    bool IsReplacement = false;  ///< it lands on a block and takes its place, where others need an empty cell
};

using SpawnPairs = std::vector<SpawnPair>;

/// Finds what clears, removes it, and reports every removal.
class ISquareGridCollapser {
public:
    virtual ~ISquareGridCollapser() = default;

    /// Raised for each matched group, and for each clear of lines, of merging blocks or by a strike.
    virtual Event<const CollapsedTilesInfo&>& OnTilesCollapsed() = 0;

    /// Raised for removals that are no match: hits on neighbours, and what power-ups take.
    virtual Event<const CollapsedTilesInfo&>& OnTilesRemoved() = 0;

    /// A copy of the grid after the last removal, in which flights reserve their cells; null when there is none.
    virtual BlockGrid* BaseSharedGrid() = 0;
    virtual BlockGrid* OverlaySharedGrid() = 0;

    virtual void Setup(Ref<IBlockActionHandler> blockActionHandler) = 0;

    /// Queues the flights as one block action.
    virtual void ManuallySpawnBlocks(SpawnPairs blocks) = 0;

    /// Reports a block that the caller takes off the board itself.
    virtual void ManualRemove(const SquareBlock& targetBlock) = 0;

    /// Clears the group of one block, whatever its size. Always true.
    virtual bool TryCollapse(SquareBlock targetBlock, bool ignoreGoalCollection, bool collapseAdjacent) = 0;

    /// Clears every group that is large enough and the eggs on the bottom row, and says whether there were any.
    virtual bool TryCollapse(SquareBlock targetBlock, int minBlockAmount, bool playerInteraction) = 0;

    virtual void RemoveBlocksByPowerUp(const BlockList& blocks, bool hitAdjacentTiles) = 0;

    /// Shows the effect of a removal on a tile without removing anything.
    virtual void PlayCollapseAnimation(const Ref<ITile>& onTile) = 0;

    /// Clears full rows, columns and squares, and says whether that removed anything.
    virtual bool TryTetrisCollapse() = 0;

    /// Merges equal merge blocks, and says whether there were any.
    virtual bool TryMergeCollapse() = 0;

    /// `Invalid` for the last level of a family, and for a type that is in none.
    virtual BlockType GetNextMergeLevelType(BlockType currentBlockType) const = 0;
};

}  // namespace Nalvo::PuzzleCore::Grid
