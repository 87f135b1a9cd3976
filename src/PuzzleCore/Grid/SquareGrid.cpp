/*
 * Answers questions about the board's cells and carries out small requests on them, and hands goal
 * matters on to the goals object. Cell reads and base-layer writes share one choice of grid, made
 * in GetCurrentGrid, so the same call can reach a drag's working grid or the base grid, depending
 * on what exists at that moment. A placement turns a random type into a colour, wraps it in a
 * block with a fresh id and stores it; PlaceBlockOnTile then also rebuilds the tile's view and
 * announces it.
 */
#include "PuzzleCore/Grid/SquareGrid.h"

#include <stdexcept>

#include "Engine/Core/Random.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Scene/Fields.h"
#include "Engine/UI/Text.h"
#include "Puzzle/Utils/RenderToTexture.h"
#include "PuzzleCore/Grid/Levels/SquareBlockLevelGroup.h"

namespace Nalvo::PuzzleCore::Grid {

void SquareGrid::Describe(Engine::Fields& fields) {
    fields("gameManager", m_gameManager);
    fields("tileSideLength", m_tileSideLength);
    fields("tilePadding", m_tilePadding);
    // Goals, rules, settings and this template are used below without a null check, so they are
    // Required. An optional companion such as the tutorial handler has to be tested before use, as
    // CanDrag does.
    fields.Required("tileTemplate", m_tileTemplate);
    fields("blockTemplate", m_blockTemplate);
    fields.Required("squareGridSettings", m_squareGridSettings);
    fields("collectibleAreaVisualiser", m_collectibleAreaVisualiser);
    fields("mistVisualiser", m_mistVisualiser);
    fields("powerUpQueueVisualiser", m_powerUpQueueVisualiser);
    fields("matchHelpVisualiser", m_matchHelpVisualiser);
    fields("floatingInfoLabel", m_floatingInfoLabel);
    fields("coreCanvas", m_coreCanvas);
    fields("camera", m_camera);
    fields("cameraHeightOffset", m_cameraHeightOffset);
    fields("cameraOriginalPosition", m_cameraOriginalPosition);
    fields("boardPadding", m_boardPadding);
    fields.Required("ruleContainer", m_ruleContainer);
    fields.Required("goals", m_goals);
    fields("winContainer", m_winContainer);
    fields("loseMessage", m_loseMessage);
    fields("levelNumberLabel", m_levelNumberLabel);
    fields.Required("currentLevelGroup", m_currentLevelGroup);
    fields("tutorialHandler", m_tutorialHandler);
    fields("cascadeVelocity", m_cascadeVelocity);
    fields("renderToTexture", m_renderToTexture);
    fields("infographicsHandler", m_infographicsHandler);
    fields("powerUpChargerHandler", m_powerUpChargerHandler);
}

void SquareGrid::Validate() const {
    // IsRuleOn and its siblings dereference the current rule set unchecked, so an empty one has to
    // be refused here.
    if (!CurrentRule()) throw std::invalid_argument("ruleContainer has no rule set at its current index");
    if (!m_tileTemplate->Root().GetComponent<ITile>()) throw std::invalid_argument("tileTemplate is no tile");
}

Ref<IGridDragHandler> SquareGrid::GridDragHandler() const {
    return m_dragHandlerStack.empty() ? nullptr : m_dragHandlerStack.back();
}

bool SquareGrid::CanDrag() const {
    // HasLevel comes first, so the goals are not asked while no level stands on the board. A
    // running tutorial blocks dragging only while it waits for its prompt.
    return HasLevel() && m_goals->CanPlay() && !(m_tutorialHandler && m_tutorialHandler->IsWaitingForPrompt());
}

void SquareGrid::PushDragHandler(Ref<IGridDragHandler> dragHandler) {
    m_dragHandlerStack.push_back(std::move(dragHandler));
}

void SquareGrid::PopDragHandler() {
    // The bottom handler stays for good: with two on the stack a pop leaves one, and a further pop
    // does nothing. An extra pop therefore can't leave the board without a handler.
    if (m_dragHandlerStack.size() > 1) m_dragHandlerStack.pop_back();
}

Ref<ISquareGridPowerUpHandler> SquareGrid::PowerUpHandler() const {
    return m_squareGridPowerUpHandler.get();
}

const BlockGrid* SquareGrid::OverlayGridForGroups() const {
    return IsRuleOn(RuleNames::AllowMatchesUnderMist) ? nullptr : &m_overlayGrid;
}

BlockGrid& SquareGrid::GetCurrentGrid(bool fromBase) {
    // The cast removes only the const that as_const added, which keeps the order of choice in one
    // place.
    return const_cast<BlockGrid&>(std::as_const(*this).GetCurrentGrid(fromBase));
}

const BlockGrid& SquareGrid::GetCurrentGrid(bool fromBase) const {
    // This test has to precede fromBase: while a preview is drawn, even callers that ask for the
    // base grid must see the preview's cells.
    if (m_tempGrid) return *m_tempGrid;
    if (fromBase) return m_baseGrid;
    if (m_validateGrid) return *m_validateGrid;
    return m_dragGrid ? *m_dragGrid : m_baseGrid;
}

SquareBlock SquareGrid::GetSquareBlock(int x, int y, bool fromBase) const {
    return SquareGridHelper::GetSquareBlock(x, y, GetCurrentGrid(fromBase), true);
}

SquareBlock SquareGrid::GetPreviousSquareBlock(int x, int y) const {
    return SquareGridHelper::GetSquareBlock(x, y, m_previousTypeGrid, true);
}

bool SquareGrid::HasOverlayBlock(int x, int y) const {
    // The overlay is passed whatever the rules say, unlike in OverlayGridForGroups.
    return SquareGridHelper::IsCovered(x, y, &m_overlayGrid);
}

OrderedMap<BlockType, int> SquareGrid::CountMatchables() const {
    OrderedMap<BlockType, int> counts;
    for (const SquareBlock& block : GetCurrentGrid(false)) {
        // Blockers, empty cells and other types that can't be matched get no entry, so a missing
        // colour means none on the board. Three cells of types A, B, A give A 2 and B 1.
        if (SquareGridBlockChecks::IsMatchable(block.Type)) ++counts[block.Type];
    }
    return counts;
}

BlockType SquareGrid::GetSpawnBlockTypeOnDestroy(BlockType blockType) const {
    const SquareBlockParameters* row = m_squareGridSettings->GetCollectibleParameters().Find(blockType);
    // Blockers are searched only if the collectibles have no row, so a type listed in both follows
    // its collectible row.
    if (!row) row = m_squareGridSettings->GetBlockerParameters().Find(blockType);
    return row ? row->SpawnBlockTypeOnDestroy() : BlockType::Empty;
}

bool SquareGrid::PlaceBlockType(int x, int y, BlockType blockType, int layer) {
    // The conversion runs before the position is checked, so a random block uses up a draw even
    // when the placement then fails.
    return PlaceBlockType(x, y, ToNumber(ConvertBlockType(blockType)), layer);
}

bool SquareGrid::PlaceBlockType(int x, int y, int blockType, int layer) {
    if (!GetSquareBlock(x, y, false).IsValid()) return false;
    // Any layer other than OverlayLayer ends up in the current grid, which during a drag is not
    // necessarily the base grid.
    BlockGrid& grid = layer == OverlayLayer ? m_overlayGrid : GetCurrentGrid(false);
    SquareGridHelper::SetBlock(x, y, MakeNewSquareBlock(x, y, ToBlockType(blockType)), grid);
    return true;
}

BlockType SquareGrid::ConvertBlockType(BlockType blockType) const {
    if (blockType != BlockType::RandomBlock) return blockType;
    // Without a spawner the colour count is 0, so GetRandomTileType draws from 0 to 0.
    return GetRandomTileType(m_squareGridSpawner ? m_squareGridSpawner->GetColorAmount() : 0);
}

void SquareGrid::PlaceBlockOnTile(const Ref<ITile>& targetTile, BlockType blockType, int layer) {
    PlaceBlockType(targetTile->X(), targetTile->Y(), blockType, layer);
    // The rebuild is forced because a tile otherwise keeps its view if its type equals the one the
    // tick began with.
    UpdateBlockVisuals(targetTile, true);
    OnUpdatedBlockVisuals();
}

void SquareGrid::ClearBoard() {
    for (int column = 0; column < m_grid.Width(); ++column) {
        // Overlay blocks stay, since just the base layer is emptied. Each cell is a full
        // placement, so OnUpdatedBlockVisuals is raised once per cell, not once per board.
        for (const auto [x, y] : m_grid.Column(column)) PlaceBlockOnTile(m_grid(x, y), BlockType::Empty, BaseLayer);
    }
}

SquareBlock SquareGrid::MakeNewSquareBlock(int x, int y, BlockType blockType) {
    // The id counter moves on with each block made, so replacing a block by one of the same type
    // still gives the cell a new id.
    return {x, y, blockType, GetUniqueSquareBlockId(), 1};
}

BlockType SquareGrid::GetRandomTileType(int maxColors) {
    // A spawn table can have more rows than there are colours.
    return ToBlockType(1 + Random::Range(0, std::min(maxColors, ToNumber(BlockType::BlockSix))));
}

void SquareGrid::MoveUsed() const {
    m_goals->MoveUsed();
}

void SquareGrid::AddBlockCollectGoal(BlockType blockType, int target) const {
    m_goals->AddBlockCollapseGoal(blockType, target);
}

Ref<Engine::SceneObject> SquareGrid::GetGoalParent(BlockType blockType) const {
    return m_goals->GetGoalParent(blockType);
}

Ref<Engine::SceneObject> SquareGrid::GetEmptyGoalTransform() const {
    return m_goals->EmptyTarget();
}

void SquareGrid::ClearGoals() const {
    m_goals->Clear();
}

}  // namespace Nalvo::PuzzleCore::Grid
