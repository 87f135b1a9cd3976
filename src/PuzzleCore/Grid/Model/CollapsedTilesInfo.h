#pragma once

#include "PuzzleCore/Grid/Model/SquareGridHelper.h"

namespace Nalvo::PuzzleCore::Grid {

/// The report of one removal.
struct CollapsedTilesInfo {
    CollapsedTilesInfo() = default;

    /// With `countArrayLength` each block counts 1, otherwise its value.
    CollapsedTilesInfo(BlockList blocks, Grid::BlockType blockType, int originX, int originY, bool playerInteraction,
                       bool countArrayLength, bool ignoreGoalCollection = false, bool ignoreBlockId = false)
        : Blocks(std::move(blocks)),
          BlockType(blockType),
          BlockCount(SquareGridHelper::GetBlockCount(Blocks, countArrayLength)),
          OriginX(originX),
          OriginY(originY),
          PlayerInteraction(playerInteraction),
          IgnoreGoalCollection(ignoreGoalCollection),
          IgnoreBlockId(ignoreBlockId) {}

    BlockList Blocks;                                    ///< in the order of removal, as they stood before it
    Grid::BlockType BlockType = Grid::BlockType::Empty;  ///< what the report is filed under
    int BlockCount = 0;
    int OriginX = 0;  ///< where a power-up that the clear earns is put
    int OriginY = 0;
    bool PlayerInteraction = false;
    bool IgnoreGoalCollection = false;
    bool IgnoreBlockId = false;  ///< goals count a block even when they have counted its id before
};

}  // namespace Nalvo::PuzzleCore::Grid
