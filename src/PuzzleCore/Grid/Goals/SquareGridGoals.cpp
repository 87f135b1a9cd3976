/*
 * Counts cleared blocks towards the level's goals and tells the grid when none is left unfinished.
 * The collapser's two events lead into `ReportTilesCollapsed`, which counts the blocks one by one
 * and then looks for open goals. The labels hold the counts that decide this, so they are more
 * than display. `Clear` has to run before the goals of a new level are added, since it drops the
 * old labels, block ids and totals.
 */
#include "PuzzleCore/Grid/Goals/SquareGridGoals.h"

#include "Engine/Animation/AnimationPlayer.h"
#include "Engine/Core/Log.h"
#include "Engine/Scene/Fields.h"
#include "Engine/Scene/World.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "PuzzleCore/Grid/SquareGrid.h"

namespace Nalvo::PuzzleCore::Grid {

namespace {

void SetSortingLayer(const Ref<Engine::Canvas>& canvas, std::string_view layerName) {
    if (!canvas) return;
    canvas->SetOwnSorting(true);
    canvas->SetSortingLayer(layerName);
}

}  // namespace

void SquareGridGoals::Describe(Engine::Fields& fields) {
    fields.Required("grid", m_grid);
    fields.Required("goalContainer", m_goalContainer);
    fields.Required("goalLabelTemplate", m_goalLabelTemplate);
    // Optional from here on; code in this class that calls into one of these checks it for null or
    // lies behind such a check.
    fields("movesLeftLabel", m_movesLeftLabel);
    fields("emptyTarget", m_emptyTarget);
    fields("progressBar", m_progressBar);
    fields("progressBarTarget", m_progressBarTarget);
    fields("progressAnimation", m_progressAnimation);
    fields("blockFlierTemplate", m_blockFlierTemplate);
    fields("goalsCanvas", m_goalsCanvas);
    fields("movesCanvas", m_movesCanvas);
}

void SquareGridGoals::Start() {
    if (const Ref<ISquareGridCollapser>& collapser = m_grid->Collapser()) {
        collapser->OnTilesCollapsed() += {this, &SquareGridGoals::ReportTilesCollapsed};
        // Removals that are no match count towards the goals in the same way.
        collapser->OnTilesRemoved() += {this, &SquareGridGoals::ReportTilesCollapsed};
    }
    ResetProgressBar();
}

void SquareGridGoals::Clear() {
    // Switched off as well, so that they take no room beside the new labels for the rest of the frame.
    for (const Ref<Engine::SceneObject>& label : m_goalContainer->Children()) label->SetActive(false);
    Engine::DestroyChildren(*m_goalContainer);
    // Walks the list of fliers, so it has to come before that list is emptied.
    DestroyFliers();
    m_goalFliers.clear();
    m_goalLabels.clear();
    m_removedBlockIds.clear();
    m_collapsedTiles.clear();
    m_collapsedTileGoals.clear();

    m_movesUsedAmount = 0;
    m_addedMoves = 0;
    m_purchasedMoves = 0;
    m_reportedLevelComplete = false;
    m_collectBlocksForMovesThreshold = m_grid->IntRule(RuleNames::CollectBlocksForMoves);
    ResetProgressBar();
}

void SquareGridGoals::AddBlockCollapseGoal(BlockType blockType, int targetCount) {
    // A repeat is refused because a second label would replace the first in the map while the
    // first stayed in the container.
    if (m_collapsedTileGoals.Contains(blockType)) {
        Log::Error("Multiple addition of same goal not supported");
        return;
    }
    m_collapsedTileGoals[blockType] = targetCount;
    const auto label = Engine::Instantiate(m_goalLabelTemplate, m_goalContainer)->GetComponent<SquareGridGoalLabel>();
    label->Setup(*m_grid, blockType, targetCount);
    m_goalLabels[blockType] = label;
}

void SquareGridGoals::ReportTilesCollapsed(const CollapsedTilesInfo& collapsedTilesInfo) {
    if (collapsedTilesInfo.IgnoreGoalCollection) return;
    for (const SquareBlock& block : collapsedTilesInfo.Blocks) CountBlock(block, collapsedTilesInfo.IgnoreBlockId);
    CheckIfGoalsDone();
}

void SquareGridGoals::CountBlock(const SquareBlock& block, bool ignoreBlockId) {
    if (!block.IsOccupied() || IsGoalCompleted(block.Type)) return;
    // A block id counts once until `Clear`, even if it is reported again; with `ignoreBlockId` the
    // id is neither looked up nor stored.
    if (!ignoreBlockId && !m_removedBlockIds.insert(block.Id).second) return;

    IncreaseCollapsedBlockCount(block.Type, 1);
    // With goals for its own type and for `RandomBlock`, one matchable block lowers both by 1.
    if (SquareGridBlockChecks::IsMatchable(block.Type)) IncreaseCollapsedBlockCount(BlockType::RandomBlock, 1);

    const Ref<ITile> tile = m_grid->GetTile(block.X, block.Y);
    if (m_progressBar && tile) ShowFlier(*tile->Self(), m_progressBar->Owner());
}

void SquareGridGoals::IncreaseCollapsedBlockCount(BlockType collapsedBlockType, int collapsedTilesCount) {
    const int total = m_collapsedTiles[collapsedBlockType] += collapsedTilesCount;
    if (const auto label = GetGoalLabel(collapsedBlockType)) {
        // A paused label takes the count but keeps its old number: with a target of 10 and 7
        // collected, 2 more leave 1 to collect while 3 stays on show.
        label->SetCollectedCount(total, !IsPaused(collapsedBlockType));
    }
    CollectBlocksForMoves(collapsedBlockType, collapsedTilesCount);
}

void SquareGridGoals::CheckIfGoalsDone() {
    // With no goals at all the list is empty too, so the first report that is not ignored
    // completes the level.
    if (GetGoalTypes().empty()) ReportLevelComplete();
}

void SquareGridGoals::ReportLevelComplete() {
    // Set before the grid is told, so further calls do nothing until `Clear` lowers the flag.
    if (std::exchange(m_reportedLevelComplete, true)) return;
    DestroyFliers();
    m_grid->GoalCompleted();
}

bool SquareGridGoals::IsGoalCompleted(BlockType blockType) const {
    return m_goalLabels.Contains(blockType) && CountLeft(blockType) == 0;
}

int SquareGridGoals::CountLeft(BlockType blockType) const {
    const Ref<SquareGridGoalLabel> label = GetGoalLabel(blockType);
    return label ? label->CollectedCountLeft() : 0;
}

Ref<SquareGridGoalLabel> SquareGridGoals::GetGoalLabel(BlockType blockType) const {
    // `Find` adds no entry for an unknown type; a null label in the map would break
    // `GetGoalTypes`, which uses each one unchecked.
    const Ref<SquareGridGoalLabel>* const label = m_goalLabels.Find(blockType);
    return label ? *label : nullptr;
}

Ref<Engine::SceneObject> SquareGridGoals::GetGoalParent(BlockType blockType) const {
    const Ref<SquareGridGoalLabel> label = GetGoalLabel(blockType);
    return label ? &label->Owner() : nullptr;
}

std::vector<BlockType> SquareGridGoals::GetGoalTypes() const {
    std::vector<BlockType> types;
    for (const auto& [type, label] : m_goalLabels) {
        if (label->CollectedCountLeft() > 0) types.push_back(type);
    }
    return types;
}

void SquareGridGoals::PauseUpdate(BlockType blockType, bool pause) {
    if (pause) {
        m_pausedGoalTypes.insert(blockType);
    } else if (m_pausedGoalTypes.erase(blockType) > 0) {
        // The type is already out of the set here, so the refresh shows the number that was held
        // back. Pauses do not stack: one release ends them all.
        UpdateGoalLabel(blockType);
    }
}

void SquareGridGoals::SetGoalsSortingLayer(std::string_view layerName) const {
    SetSortingLayer(m_goalsCanvas, layerName);
}

void SquareGridGoals::SetGoalsSortingOrder(int order) const {
    if (m_goalsCanvas) m_goalsCanvas->SetSortingOrder(order);
}

void SquareGridGoals::ResetGoalsSortingLayer() const {
    // Only own sorting is switched off; the layer and order last set are not touched here.
    if (m_goalsCanvas) m_goalsCanvas->SetOwnSorting(false);
}

void SquareGridGoals::SetMovesSortingLayer(std::string_view layerName) const {
    SetSortingLayer(m_movesCanvas, layerName);
}

void SquareGridGoals::SetMovesSortingOrder(int order) const {
    if (m_movesCanvas) m_movesCanvas->SetSortingOrder(order);
}

void SquareGridGoals::ResetMovesSortingLayer() const {
    if (m_movesCanvas) m_movesCanvas->SetOwnSorting(false);
}

}  // namespace Nalvo::PuzzleCore::Grid
