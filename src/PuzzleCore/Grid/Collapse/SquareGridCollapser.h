#pragma once

#include <optional>
#include <unordered_set>
#include <vector>

#include "Engine/Core/OrderedMap.h"
#include "Engine/Scene/Component.h"
#include "PuzzleCore/Grid/IBlockActionHandler.h"
#include "PuzzleCore/Grid/ISquareGridCollapser.h"
#include "PuzzleCore/Grid/Model/BlockSet.h"
#include "PuzzleCore/Grid/Model/SquareGridSpawnParameters.h"

namespace Nalvo::Engine {
class Template;
}

namespace Nalvo::PuzzleCore::Grid {

class BlockTypeToTemplateContainer;
class SquareGrid;

/// The board's matching and clearing. Every removal goes through one pass, RemoveBlocks, which empties the cells at
/// once and queues whatever takes time as block actions. Damage is removal too: a block that is hit is replaced by its
/// next weaker stage.
///
/// Each section below has a source file of its own.
class SquareGridCollapser final : public Engine::Component, public ISquareGridCollapser {
public:
    void Describe(Engine::Fields& fields) override;

    Event<const CollapsedTilesInfo&>& OnTilesCollapsed() override { return m_onTilesCollapsed; }
    Event<const CollapsedTilesInfo&>& OnTilesRemoved() override { return m_onTilesRemoved; }
    BlockGrid* BaseSharedGrid() override;
    BlockGrid* OverlaySharedGrid() override;
    void Setup(Ref<IBlockActionHandler> blockActionHandler) override;
    void ManuallySpawnBlocks(SpawnPairs blocks) override;
    void ManualRemove(const SquareBlock& targetBlock) override;
    bool TryCollapse(SquareBlock targetBlock, bool ignoreGoalCollection, bool collapseAdjacent) override;
    bool TryCollapse(SquareBlock targetBlock, int minBlockAmount, bool playerInteraction) override;
    void RemoveBlocksByPowerUp(const BlockList& blocks, bool hitAdjacentTiles) override;
    void PlayCollapseAnimation(const Ref<ITile>& onTile) override;
    bool TryTetrisCollapse() override;
    bool TryMergeCollapse() override;
    BlockType GetNextMergeLevelType(BlockType currentBlockType) const override;

private:
    /// The neighbours that a clear hits, filed under the type that hit them.
    struct HitMap {
        OrderedMap<BlockType, BlockList> Hits;
        std::unordered_set<int> Ids;
    };

    /// What kind of clear a set of blocks goes through.
    struct ClearOptions {
        bool IgnoreOverlay = false;
        bool PlayerInteraction = false;
        bool IgnoreGoalCollection = false;
    };

    struct MergePair {
        SquareBlock First;  ///< whose cell gets the next level
        SquareBlock Second;
    };

    struct Strike {
        SquareBlock Source;
        BlockList Targets;
    };

    /// What the special blocks of one removal pass set in motion.
    struct Aftermath {
        const BlockList& RemovedBlocks;
        BlockGrid SharedGrid;  ///< a copy of the base grid in which targets are reserved, so that none is taken twice
        SpawnPairs Spawns;
        std::vector<Strike> Strikes;
    };

    // ---- Groups, the removal pass, hits and reports (SquareGridCollapser.cpp)

    void Awake() override;
    bool CollapseBlocks(const SquareBlock& targetBlock, const BlockList& blocks, HitMap& adjacentBlocks,
                        ClearOptions options);
    BlockList RemoveBlocks(const BlockList& blocks, bool ignoreOverlay);
    bool IsShielded(const SquareBlock& block, bool ignoreOverlay) const;
    void RemoveBlockFromLayer(int x, int y, int layer);
    void GatherHits(const BlockList& blocks, HitMap& adjacentBlocks) const;
    void GatherAdjacentCollapsedBlocks(const BlockList& blocks, HitMap& adjacentBlocks, int layer) const;
    std::optional<SquareBlock> TryCollapseAdjacentTile(GridCoordinate cell, int layer) const;
    void CollapseAdjacentBlocks(const HitMap& adjacentBlocks, bool playerInteraction, bool matchOverlappedBlocks);
    void ReportRemoved(BlockList removed, BlockType reportType, bool playerInteraction, bool sumValues) const;
    bool MatchesOverlappedBlocks() const;
    void EnqueueBlockAction(BlockAction action) const;
    void ResetSharedGrids(bool areOnOffer);

    // ---- Lines, squares and merges (SquareGridCollapser.Lines.cpp)

    void AddFullLine(const GridRect& line, bool isRow, BlockSet& removeBlocks) const;
    void AddCollapsableBlock(SquareBlock block, const BlockGrid& grid, BlockSet& removeBlocks) const;
    bool IsBlockProtected(const SquareBlock& block, bool isRow) const;
    void CheckForSquareMatch(int fromX, int fromY, int edgeSize, BlockSet& removeBlocks) const;
    void CollapseAsOneMove(const BlockList& blocks);
    bool TryAddMergeBlocks(const SquareBlock& block, const SquareBlock& otherBlock, BlockSet& removeBlocks,
                           std::vector<MergePair>& mergeBlocks) const;
    void MergeBlocks(std::vector<MergePair> blocks);
    Task<> MergeBlocksAsync(std::vector<MergePair> mergeBlockList);

    // ---- What removed blocks leave behind (SquareGridCollapser.Spawns.cpp)

    void HandleAftermath(const BlockList& removedBlocks);
    void HandleNewBlockSpawns(const SquareBlock& block, BlockType newBlockType, Aftermath& aftermath);
    void GatherSpawnToAdjacentTilesFrom(const SquareBlock& oldBlock, int amountToSpawn, int range,
                                        BlockType newBlockType, BlockGrid& targetGrid, SpawnPairs& spawnBlocks) const;
    void GatherHandleSpawnToDirection(const SquareBlock& oldBlock, CardinalDirection direction, int amountToSpawn,
                                      BlockType newBlockType, BlockGrid& targetGrid);
    void HandleBonusBlockAction(const SquareBlock& block, const BlockGrid& sharedGrid, BlockType newBlockType);
    void ReplaceBlocksOnGrid(const SquareBlock& fromBlock, BlockType blockTypeToReplace, const BlockGrid& grid,
                             const SpawnTable& spawnTable);
    void HandlePropellerAction(const SquareBlock& block, Aftermath& aftermath) const;
    void HandleFirecrackerAction(const SquareBlock& firecrackerBlock, int targetCount, Aftermath& aftermath) const;

    // ---- Block actions (SquareGridCollapser.Actions.cpp)

    void QueueSpawns(SpawnPairs spawns, bool clearSharedGrids);
    Task<> SpawnBlocksAsync(SpawnPairs initialBlocks, bool clearSharedGrids);
    SpawnPairs RetargetBlockedSpawns(const SpawnPairs& spawns) const;
    void LandBlock(const SquareBlock& target) const;
    void PlaceOnOwnLayer(int x, int y, BlockType blockType) const;
    Task<> CopterBorrinFlight(SquareBlock block, CardinalDirection direction, BlockList spawnBlocks);
    Task<> CollapseBlocksAsync(std::vector<Strike> collapseBlocksList);
    Task<> RequestCascade();
    Task<> SendBonusBlockActionSignal(BlockType blockType);
    GridRect LineThrough(const SquareBlock& block, CardinalDirection direction) const;
    void RefreshViews() const;

    // ---- What the player sees and hears (SquareGridCollapser.Feedback.cpp)

    static void PlayAudioForRemovedBlocks(const BlockList& removedBlocks);
    void PlayRemoveAnimation(const SquareBlock& block, const ITile& tile) const;
    void PlayBonusAnimation(const SquareBlock& block) const;
    void ShowVfx(const SquareBlock& block, const Ref<ITile>& tileObject);
    Task<> ShowGoalFlier(SquareBlock block, Ref<ITile> tileObject);
    bool ShowFlierBetween(const SquareBlock& source, const SquareBlock& target, float duration) const;
    void ShowCopterFlier(const SquareBlock& copter, const GridRect& line, float duration) const;
    Ref<Engine::Template> GetCollapseVfx(const SquareBlock& block) const;
    Ref<Engine::Template> GetGoalFlierVfx(const SquareBlock& block) const;

    Ref<SquareGrid> m_grid;
    float m_collapseBlockVfxDestroyTime = 1.0f;  ///< also the goal flier's flight time
    float m_blockActionDuration = 0.5f;          ///< the flight time of spawns and strikes
    Ref<BlockTypeToTemplateContainer> m_collapseVfxTemplates;
    Ref<BlockTypeToTemplateContainer> m_goalFlierTemplates;  ///< the entry for `Empty` is the arrival effect
    Ref<BlockTypeToTemplateContainer> m_extraVfx;            ///< fliers, by the type that they come from

    Event<const CollapsedTilesInfo&> m_onTilesCollapsed;
    Event<const CollapsedTilesInfo&> m_onTilesRemoved;
    Ref<IBlockActionHandler> m_blockActionHandler;

    // Copied only when they are asked for: a copy for every removal would make a scan quadratic in the cells.
    bool m_areSharedGridsOnOffer = false;
    std::optional<BlockGrid> m_baseSharedGrid;
    std::optional<BlockGrid> m_overlaySharedGrid;

    CellSet m_tooSmallGroups;  ///< of the running scan
};

}  // namespace Nalvo::PuzzleCore::Grid
