#pragma once

#include <deque>
#include <utility>
#include <vector>

#include "Engine/Core/Event.h"
#include "Engine/Tasks/Task.h"
#include "PuzzleCore/Grid/ISquareGridPowerUpHandler.h"
#include "PuzzleCore/Grid/Model/BlockSet.h"
#include "PuzzleCore/Grid/Model/PowerUpReach.h"

namespace Nalvo::PuzzleCore::Grid {

struct CollapsedTilesInfo;
class ISquareGridCollapser;
class SquareGrid;

/// A power-up that waits to go off.
struct QueuedPowerUp {
    SquareBlock Block;         ///< where it goes off, and as what
    BlockType OtherBlockType;  ///< what it was combined with or dropped onto; `Empty` for nothing
};

/// Creates power-ups where large groups were cleared, and sets off the queued ones, one for each tick of the board.
class SquareGridPowerUpHandler final : public Engine::Object, public ISquareGridPowerUpHandler {
public:
    /// The maker that the board is handed.
    static std::shared_ptr<ISquareGridPowerUpHandler> Make(SquareGrid& grid, Ref<ISquareGridCollapser> collapser);

    /// Gives `powerUp` and what the two make together, which is `Empty` when they do not combine.
    static std::pair<BlockType, BlockType> TryCombinePowerUps(BlockType powerUp, BlockType otherPowerUp);

    SquareGridPowerUpHandler(SquareGrid& grid, Ref<ISquareGridCollapser> collapser);
    void Dispose() override;

    Event<BlockType>& OnPowerUpActivation() override { return m_onPowerUpActivation; }

    bool IsBusy() const override;

    // ---- Creation

    BlockType GetPowerUpTypeFromCollapsedBlockCount(int blockCount) const override;
    BlockType RocketPowerUpOrientation() const override { return m_rocketPowerUpOrientation; }

    /// With `reportReplacedBlock`, the block that it takes the place of counts as removed.
    void CreatePowerUp(int x, int y, BlockType powerUpType, bool reportReplacedBlock = false);

    /// Creates a power-up in place of a random colour block.
    void SpawnPowerUp(BlockType powerUpType);

    void AddPowerUpToCreationQueue(int x, int y, BlockType powerUpType);
    bool HasPowerUpsInCreationQueue() const { return !m_powerUpCreateQueue.empty(); }
    void CreatePowerUpsFromQueue() override;

    // ---- Activation

    void AddPowerUpToQueue(SquareBlock powerUpBlock, BlockType otherBlockType, bool clearPowerUpTile) override;
    bool HasPowerUpsInActivationQueue() const override { return !m_powerUpActivationQueue.empty(); }
    const std::deque<QueuedPowerUp>& GetQueuedPowerUps() const { return m_powerUpActivationQueue; }

    bool ActivateNextPowerUp(bool isChainReaction) override;

    // ---- Blast patterns, centred on a block's cell (SquareGridPowerUpHandler.Effects.cpp)

    /// `extension` rows to either side, `widthExtension` cells to the left and the right.
    void RemoveRow(SquareBlock squareBlock, int extension, int widthExtension);
    /// `extension` columns to either side, `heightExtension` cells down and up.
    void RemoveColumn(SquareBlock squareBlock, int extension, int heightExtension);
    /// A band of rows and a band of columns, each `extension` to either side and `reach` long each way.
    void RemoveCross(SquareBlock squareBlock, int extension, int reach);
    /// A square of `radius` cells to every side; a bomb's takes its outline from the rules. Nothing below 1.
    void RemoveRadius(SquareBlock squareBlock, int radius);

private:
    struct Combination {
        BlockType PowerUp;
        BlockType Other;
        BlockType Result;
    };

    void OnGridInitialized();
    void DropPendingWork();
    void OnTilesCollapsed(const CollapsedTilesInfo& collapsedTilesInfo);
    void ActivatePowerUp(SquareBlock powerUpBlock, BlockType otherBlockType);

    // ---- Blasts (SquareGridPowerUpHandler.Effects.cpp)

    float RunEffect(const SquareBlock& squareBlock, BlockType otherBlockType);
    PowerUpReach::Shaping BlastShaping() const;
    BlockType EffectTypeOf(BlockType powerUpType) const;
    bool TryAddCollapsedBlock(int x, int y, BlockSet& collapsedBlocks);
    void PlayActivationSounds(BlockType powerUpType) const;
    void RemoveArea(const PowerUpReach::Area& area);
    void RemoveRect(const GridRect& rect, BlockSet& collapsedBlocks);
    Task<> PlayPowerUpActivateAnimation(BlockType powerUpType, int x, int y, float activationDuration,
                                        float explosionEffectDelay);

    // ---- The colour bomb (SquareGridPowerUpHandler.ColorBomb.cpp)

    float ActivateColorBomb(const SquareBlock& squareBlock, BlockType otherBlockType);
    bool IsColorBombActive() const;
    BlockType GetLargestAmountOfMatchableType() const;
    BlockList FindUncoveredBlocks(BlockType blockType) const;
    Task<> RemoveBlockColor(SquareBlock squareBlock, BlockType blockTypeToRemove, float duration);
    Task<> ReplaceBlockColor(SquareBlock squareBlock, BlockType blockTypeToReplace,
                             std::vector<BlockType> newBlockTypes);
    Task<> HitAllTiles(SquareBlock squareBlock, float startUpDuration, float explosionDuration);
    void HitRing(const SquareBlock& origin, float innerRadius, float outerRadius);
    Task<> PlayPowerUpLineAnimation(SquareBlock squareBlock, BlockType typeToRemove, int x, int y);

    static const std::vector<Combination> s_oneWayPowerUpCombinations;
    static std::vector<Combination> s_twoWayPowerUpCombinations;

    Event<BlockType> m_onPowerUpActivation;
    Ref<SquareGrid> m_grid;
    Ref<ISquareGridCollapser> m_collapser;
    std::deque<QueuedPowerUp> m_powerUpActivationQueue;
    BlockList m_powerUpCreateQueue;
    bool m_activateQueueAtOnce = false;
    BlockType m_rocketPowerUpOrientation = Blocks::HorizontalRocket;
    std::vector<Task<>> m_colorBombRoutines;  ///< the board waits until all have completed
    /// Whether a colour bomb's routine ran at the last activation step. The routines' own tasks say it, and they also
    /// tell a routine that ended early, with its level, from one that still runs.
    bool m_colorBombActive = false;
};

}  // namespace Nalvo::PuzzleCore::Grid
