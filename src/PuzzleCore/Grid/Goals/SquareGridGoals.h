#pragma once

#include <functional>
#include <set>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "Engine/Core/Event.h"
#include "Engine/Core/OrderedMap.h"
#include "Engine/Scene/Template.h"
#include "Engine/Tasks/Task.h"
#include "PuzzleCore/Grid/Goals/SquareGridGoalLabel.h"
#include "PuzzleCore/Grid/ISquareGridGoals.h"

namespace Nalvo::Engine {
class Canvas;
}

namespace Nalvo::PuzzleCore::Grid {

struct CollapsedTilesInfo;
struct SquareBlock;

/// The goals and the moves of the level. It counts what the collapser reports, and tells the board when the level is
/// won or the moves are spent. Where the rules say so, cleared colours earn points that fill a bar for extra moves.
class SquareGridGoals final : public Engine::Component, public ISquareGridGoals {
public:
    using GoalLabels = OrderedMap<BlockType, Ref<SquareGridGoalLabel>>;

    /// A mode's own say: while it returns false, play goes on without moves.
    std::function<bool()> CustomCheckIfOutOfMoves;
    Event<> OnAddedMoves;

    void Describe(Engine::Fields& fields) override;

    void Clear() override;

    // ---- Goals

    void AddBlockCollapseGoal(BlockType blockType, int targetCount) override;
    void ReportTilesCollapsed(const CollapsedTilesInfo& collapsedTilesInfo);

    /// False for a type that is no goal.
    bool IsGoalCompleted(BlockType blockType) const;

    int CountLeft(BlockType blockType) const override;
    Ref<SquareGridGoalLabel> GetGoalLabel(BlockType blockType) const;
    Ref<Engine::SceneObject> GetGoalParent(BlockType blockType) const override;
    const GoalLabels& GetGoals() const { return m_goalLabels; }

    /// The goals that are not completed yet.
    std::vector<BlockType> GetGoalTypes() const;

    /// Holds a label's number while a flier is on its way there; the counting goes on.
    void PauseUpdate(BlockType blockType, bool pause);
    bool IsPaused(BlockType blockType) const { return m_pausedGoalTypes.contains(blockType); }
    void UpdateGoalLabel(BlockType blockType) { IncreaseCollapsedBlockCount(blockType, 0); }

    const Ref<Engine::SceneObject>& EmptyTarget() const override { return m_emptyTarget; }

    // ---- Moves

    void SetMoveAmount(int moveAmount) override;
    void MoveUsed() override;
    void AddMoves(int amount, bool isPurchase) override;
    void CheckIfOutOfMoves() override;
    bool CanPlay() const override;
    bool IsCollectingPoints() const override { return m_reportedCollectedPoints > 0 || m_updatingProgressBar; }

    int MovesLimit() const override { return m_originalMovesAmount; }
    int MovesLeft() const override;
    int MovesUsed() const override { return m_movesUsedAmount; }
    int MovesAdded() const override { return m_addedMoves; }
    int MovesPurchased() const override { return m_purchasedMoves; }
    bool HasSeenLowMoves() const override { return m_hasSeenLowMoves; }
    void SetHasSeenLowMoves(bool hasSeen) { m_hasSeenLowMoves = hasSeen; }

    // ---- For tutorials, which lift the goals or the moves above their shade

    void SetGoalsSortingLayer(std::string_view layerName) const;
    void SetGoalsSortingOrder(int order) const;
    void ResetGoalsSortingLayer() const;
    void SetMovesSortingLayer(std::string_view layerName) const;
    void SetMovesSortingOrder(int order) const;
    void ResetMovesSortingLayer() const;
    /// The panels themselves, which a prompt keeps clear of while it lifts them. Either may be missing.
    const Ref<Engine::Canvas>& GoalsCanvas() const { return m_goalsCanvas; }
    const Ref<Engine::Canvas>& MovesCanvas() const { return m_movesCanvas; }

    // ---- Entry points for the developer tools, which change nothing in the game as it ships

    void CheatOutOfMoves() {}
    void CheatLevelComplete() {}

private:
    void Start() override;
    void Update() override;

    void CountBlock(const SquareBlock& block, bool ignoreBlockId);
    void IncreaseCollapsedBlockCount(BlockType collapsedBlockType, int collapsedTilesCount);
    void CheckIfGoalsDone();
    void ReportLevelComplete();

    bool HasLowMoves() const;
    bool IsPlayKeptGoing() const { return CustomCheckIfOutOfMoves && !CustomCheckIfOutOfMoves(); }
    void SendMovesChanged() const;
    void UpdateMovesLabel() const;
    void PlayProgressAnimation(std::string_view animationName) const;
    Task<> CheckLowMoves();

    void CollectBlocksForMoves(BlockType collapsedBlockType, int collapsedTilesCount);
    Task<> UpdateProgressBarAsync(CancellationToken token);
    void EarnMove();
    float FillFor(int points) const;
    void SetTargetFill(float fill) const;
    void ResetProgressBar();
    void ShowFlier(const Engine::SceneObject& from, const Engine::SceneObject& to);
    void DestroyFliers() const;

    Ref<SquareGrid> m_grid;
    Ref<Engine::SceneObject> m_goalContainer;
    Ref<Engine::Template> m_goalLabelTemplate;
    Ref<Engine::Text> m_movesLeftLabel;
    Ref<Engine::SceneObject> m_emptyTarget;
    Ref<Engine::Image> m_progressBar;
    Ref<Engine::Image> m_progressBarTarget;  ///< jumps ahead to where the bar is going
    Ref<Engine::AnimationPlayer> m_progressAnimation;
    Ref<Engine::Template> m_blockFlierTemplate;  ///< flies from a cleared block to the bar
    Ref<Engine::Canvas> m_goalsCanvas;
    Ref<Engine::Canvas> m_movesCanvas;

    int m_collectBlocksForMovesCount = 0;      ///< points in the bar
    int m_collectBlocksForMovesThreshold = 0;  ///< points that make a move
    int m_reportedCollectedPoints = 0;         ///< points earned but not yet in the bar
    int m_originalMovesAmount = 0;
    int m_movesUsedAmount = 0;
    int m_addedMoves = 0;  ///< bought or earned
    int m_purchasedMoves = 0;

    GoalLabels m_goalLabels;
    std::unordered_set<int> m_removedBlockIds;
    OrderedMap<BlockType, int> m_collapsedTiles;
    OrderedMap<BlockType, int> m_collapsedTileGoals;  ///< the targets, by which a second goal of a type is refused
    std::vector<Ref<Engine::SceneObject>> m_goalFliers;
    std::set<BlockType> m_pausedGoalTypes;

    bool m_reportedLevelComplete = false;
    bool m_hasSeenLowMoves = false;
    bool m_updatingProgressBar = false;
    bool m_checkingLowMovesTutorial = false;
    CancellationSource m_levelSessionCancellationTokenSource;
};

}  // namespace Nalvo::PuzzleCore::Grid
