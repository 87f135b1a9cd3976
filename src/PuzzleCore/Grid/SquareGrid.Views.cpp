/*
 * Shows the block grids as scene objects: one tile per cell for the whole level, holding a pooled
 * block view that is replaced when the cell's type changes. UpdateAllGridTileVisuals is the common
 * refresh: it updates the views cell by cell, collects connected groups in a GroupMap on the way,
 * and then uses them for the power-up previews. CreateTileGrid draws the board outline, which that
 * refresh leaves alone. The camera is fitted to the same tile spacing, and ShowMessage runs as a
 * coroutine bound to the level.
 */
#include "PuzzleCore/Grid/SquareGrid.h"

#include <algorithm>
#include <numbers>

#include "Engine/Core/Format.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Core/ScopeExit.h"
#include "Engine/Core/Time.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Scene/World.h"
#include "Engine/UI/Text.h"
#include "Puzzle/ObjectPool/SceneObjectPool.h"
#include "PuzzleCore/Grid/IBoardBlockView.h"
#include "PuzzleCore/Grid/Shape/BlockShape.h"
#include "PuzzleCore/Grid/SquareTile.h"
#include "PuzzleCore/Grid/Views/MatchableView.h"

namespace Nalvo::PuzzleCore::Grid {

using Engine::SceneObject;
using Shape::BlockShape;

namespace {

/// Screens wider than this get a margin that grows with their aspect, which leaves room for the HUD and the hand.
constexpr float NarrowestAspect = 0.4f;
constexpr float MarginPerAspect = std::numbers::pi_v<float> * 2.2f;

constexpr float MessageSeconds = 2.0f;
constexpr float MessageRise = 3.0f;

/// The groups of one refresh, each searched once, from its first cell in scan order.
class GroupMap {
public:
    GroupMap(const BlockGrid& grid, const BlockGrid* overlayGrid, bool countArrayLength)
        : m_grid(grid),
          m_overlayGrid(overlayGrid),
          m_countArrayLength(countArrayLength),
          m_groupOfCell(grid.Width(), grid.Height(), None) {}

    /// The group of a tile, or null. The pointer lasts until the next call.
    const BlockShape* GroupOf(const Ref<ITile>& tile) {
        const auto [x, y] = GridCoordinate{tile->X(), tile->Y()};
        // Searched on first need. A search marks all cells of the group, so its other tiles find
        // their answer without another search.
        if (m_groupOfCell(x, y) == None) Search(tile, SquareGridHelper::GetSquareBlock(x, y, m_grid));
        return m_groupOfCell(x, y) == None ? nullptr : &m_groups[m_groupOfCell(x, y)];
    }

    const std::vector<BlockShape>& Groups() const { return m_groups; }

private:
    static constexpr std::size_t None = std::numeric_limits<std::size_t>::max();

    void Search(const Ref<ITile>& tile, const SquareBlock& start) {
        BlockList blocks;
        if (!SquareGridHelper::FindConnectedBlocks(start, m_grid, m_overlayGrid, blocks)) return;
        for (const SquareBlock& block : blocks) {
            std::size_t& group = m_groupOfCell(block.X, block.Y);
            // This is the index that the group gets below. A cell claimed by an earlier search
            // keeps its lower index, and None, being the largest value, gives way to any index.
            group = std::min(group, m_groups.size());
        }
        // Comes after the loop, which needs both the size before the insertion and the blocks
        // before they are moved away.
        m_groups.emplace_back(tile, std::move(blocks), m_countArrayLength);
    }

    // Borrowed, so the grids must outlive the map, which is made anew for each refresh.
    const BlockGrid& m_grid;
    const BlockGrid* m_overlayGrid;
    bool m_countArrayLength;
    Array2d<std::size_t> m_groupOfCell;
    std::vector<BlockShape> m_groups;
};

/// The highlighted cells glimmer, and so does every group of their type that is large enough to clear.
bool Glimmers(GridCoordinate cell, const BlockShape* group, std::span<const SquareBlock> highlight, int minAmount) {
    if (highlight.empty()) return false;
    // With a minimum of 3, a group of 2 of the highlighted type does not glimmer as a whole; just
    // those of its cells that are highlighted themselves do.
    if (group && group->Blocks().front().Type == highlight.front().Type && group->BlockCount() >= minAmount)
        return true;
    return std::ranges::find(highlight, cell, &SquareBlock::Cell) != highlight.end();
}

/// One type for all cells that are part of the board, so that its outline can be drawn like that of a group.
BlockGrid MakePresenceGrid(BlockGrid grid) {
    // Changes its own copy. HideTile cells keep their type, so holes in the board get an outline
    // as well as the outer rim.
    for (SquareBlock& block : grid) {
        if (block.Type != BlockType::HideTile) block.Type = BlockType::BlockOne;
    }
    return grid;
}

}  // namespace

// ---- Tiles and camera

TileGrid SquareGrid::CreateTileGrid(const BlockGrid& typeGrid, int width, int height) {
    TileGrid tiles(width, height);
    for (const auto [x, y] : tiles.Cells()) {
        tiles(x, y) = InstantiateSquareTile(x, y, DistanceAcross(width), DistanceAcross(height));
        // Forced, since a new tile has no content yet that could be kept.
        UpdateBlockVisuals(tiles(x, y), true);
    }
    OnUpdatedBlockVisuals();

    const BlockGrid presence = MakePresenceGrid(typeGrid);
    for (const auto [x, y] : tiles.Cells()) {
        tiles(x, y)->UpdateBorderView(SquareGridHelper::GetConnectedEdges(presence, presence(x, y), x, y));
    }
    return tiles;
}

Ref<ITile> SquareGrid::InstantiateSquareTile(int x, int y, float totalWidth, float totalHeight) {
    const Ref<SceneObject> object = Engine::Instantiate(m_tileTemplate, &Owner());
    object->SetName(Format("Tile_{0:000}_{1:000}", x, y));
    object->SetLocalPosition(GetTilePosition(x, y, totalWidth, totalHeight));

    const Ref<SquareTile> tile = object->GetComponent<SquareTile>();
    tile->Setup(this, x, y);
    return tile;
}

/// From the centre of the first tile of a line to the centre of its last.
float SquareGrid::DistanceAcross(int tileCount) const {
    // Five tiles of side 1 with a padding of 0.1 span 4 * 1.1 = 4.4.
    return static_cast<float>(tileCount - 1) * (m_tileSideLength + m_tilePadding);
}

glm::vec3 SquareGrid::GetTilePosition(int x, int y, float totalWidth, float totalHeight) const {
    // DistanceAcross(x + 1) is the offset from column 0 to column x, and taking off half the total
    // centres the board on its parent: with a total of 4.4, columns 0, 2 and 4 of five lie at
    // -2.2, 0 and 2.2.
    return {DistanceAcross(x + 1) - totalWidth / 2.0f, DistanceAcross(y + 1) - totalHeight / 2.0f, 0.0f};
}

Array2d<glm::vec3> SquareGrid::CalculateGridTilePositions(int width, int height) const {
    Array2d<glm::vec3> positions(width, height);
    for (const auto [x, y] : positions.Cells()) {
        positions(x, y) = GetTilePosition(x, y, DistanceAcross(width), DistanceAcross(height));
    }
    return positions;
}

void SquareGrid::SetupCamera() {
    if (!m_camera) return;
    // At least one pixel each way, so that neither the aspect nor the divisions by it meet a zero.
    const glm::vec2 pixels = glm::max(m_camera->PixelSize(), 1);
    // Landscape screens count as 1, which lets the board height decide the fit.
    const float aspect = Engine::Clamp01(pixels.x / pixels.y);
    const float fitWidth = DistanceAcross(m_width) + m_tileSideLength;
    const float fitHeight = DistanceAcross(m_height) + m_tileSideLength;

    const float shownHeight = aspect < 1.0f ? fitWidth / aspect : fitHeight;
    // An aspect of 0.4 or less adds just the padding; 0.5 adds about 0.69 to it.
    const float margin = Engine::Clamp01(aspect - NarrowestAspect) * MarginPerAspect + m_boardPadding;
    // On a screen narrower than a phone's the margin above and below leaves too little at the sides for the frame.
    const float keepsFrame = (fitWidth / 2.0f + m_boardPadding) / aspect;
    // The size is half the visible height, and the larger demand wins. With fitWidth 5.4 and a
    // padding of 0.2, an aspect of 0.5 gives 6.29 against 5.8, while 0.4 gives 6.95 against 7.25,
    // so there the frame decides.
    m_camera->SetOrthographicSize(std::max(shownHeight / 2.0f + margin, keepsFrame));
    m_camera->SetPosition(m_cameraOriginalPosition + glm::vec3(0.0f, m_cameraHeightOffset, 0.0f));
}

// ---- Block views

void SquareGrid::UpdateBlockVisuals(const Ref<ITile>& tile, bool forceRebuild) {
    const SquareBlock block = GetSquareBlock(tile->X(), tile->Y(), false);
    if (!block.IsValid()) return;
    tile->SetTileVisibility(block.Type != BlockType::HideTile);

    Ref<SceneObject> view;
    // An unchanged type keeps its view object. During ticks the previous grid is the copy that
    // ExecuteGameTick takes before a step.
    if (forceRebuild || GetPreviousSquareBlock(block.X, block.Y).Type != block.Type) {
        view = RebuildBlockView(tile, block.Type);
    } else if (const Ref<SceneObject> content = tile->Content(); content->ChildCount() > 0) {
        // RebuildBlockView empties the content before adding to it, so the first child is the
        // block view.
        view = content->Child(0);
    }
    if (!view) return;

    const Ref<Views::MatchableView> matchable = view->GetComponent<Views::MatchableView>();
    if (matchable) matchable->SetColor(GetBlockColor(block.Type), GetBlockHighlightColor(block.Type));
    tile->SetBlockView(matchable, BaseLayer);
}

Ref<SceneObject> SquareGrid::RebuildBlockView(const Ref<ITile>& tile, BlockType blockType) {
    tile->RemoveContent();
    const Ref<Engine::Template> viewTemplate = GetBlockTemplate(blockType);
    // The old content is already gone here, so a type without a template leaves the tile empty.
    if (!viewTemplate) return nullptr;

    const Ref<SceneObject> view = Puzzle::ObjectPool::SceneObjectPool::New(viewTemplate);
    SetParent({&view, 1}, *tile);
    if (const auto boardView = view->GetComponent<IBoardBlockView>()) {
        boardView->RegisterTile(tile);
        boardView->Setup(this);
    }
    return view;
}

void SquareGrid::UpdateAllGridTileVisuals(const BlockGrid& grid, bool forceRebuild) {
    if (!HasLevel()) return;
    OnBaseGridUpdate();
    OnOverlayGridUpdate(m_overlayGrid);

    const bool connect = IsRuleOn(RuleNames::VisuallyConnectBlocks);
    const int minAmount = IntRule(RuleNames::CollapseBlockMinAmount);
    const BlockGrid* const overlayGrid = OverlayGridForGroups();
    const Ref<IGridDragHandler> handler = GridDragHandler();
    const auto highlight = handler ? handler->GetHighlightBlocks() : std::span<const SquareBlock>();

    GroupMap groups(grid, overlayGrid, !IsRuleOn(RuleNames::MatchOverlappedBlocks));
    for (const auto [x, y] : m_grid.Cells()) {
        const Ref<ITile>& tile = m_grid(x, y);
        // This may replace the view, so edges and glimmer are set afterwards; set earlier, they
        // would go to the old one.
        UpdateBlockVisuals(tile, forceRebuild);

        const SquareBlock block = SquareGridHelper::GetSquareBlock(x, y, grid);
        const SquareGridDirection edges =
            connect ? SquareGridHelper::GetConnectedEdges(grid, overlayGrid, block, x, y) : SquareGridDirection::None;
        tile->UpdateBlockView(edges, BaseLayer);
        // GroupOf is called for each tile even when nothing is highlighted, because these calls
        // also fill the map that the previews below go through.
        tile->SetGlimmer(Glimmers({x, y}, groups.GroupOf(tile), highlight, minAmount), edges);
    }
    OnUpdatedBlockVisuals();

    const bool isSettling = ApplyGravitySteps(true);
    for (const BlockShape& group : groups.Groups()) ShowPowerUpPreview(group, isSettling);
    UpdateVisualisers();
    OnGridVisualsUpdated();
}

void SquareGrid::ShowPowerUpPreview(const BlockShape& group, bool isSettling) {
    BlockType preview = BlockType::Empty;
    // Groups still change while blocks can fall, so the preview stays Empty then, except during
    // the Collapse step.
    if (!isSettling || m_tickAction == GameTickAction::Collapse) {
        preview = m_squareGridPowerUpHandler->GetPowerUpTypeFromCollapsedBlockCount(group.BlockCount());
    }
    // Without random rockets the power-up handler settles the orientation, so the preview takes
    // the type from there.
    if (SquareGridBlockChecks::IsRocket(preview) && !IsRuleOn(RuleNames::RocketPowerUpRandomSpawn)) {
        preview = m_squareGridPowerUpHandler->RocketPowerUpOrientation();
    }
    for (const SquareBlock& block : group.Blocks()) m_grid(block.X, block.Y)->UpdateBlockViewWithPowerUp(preview);
}

void SquareGrid::UpdateVisualisers() {
    if (m_collectibleAreaVisualiser) m_collectibleAreaVisualiser->UpdateBoard(*this);
    if (m_mistVisualiser) m_mistVisualiser->UpdateBoard(*this);
    if (m_powerUpQueueVisualiser) m_powerUpQueueVisualiser->UpdateBoard(*this);
}

void SquareGrid::ClearVisualisers() {
    if (m_mistVisualiser) m_mistVisualiser->Clear();
    if (m_powerUpQueueVisualiser) m_powerUpQueueVisualiser->Clear();
}

void SquareGrid::ResetVisuals() {
    for (const Ref<ITile>& tile : m_grid) tile->ResetVisuals();
}

void SquareGrid::SetParent(std::span<const Ref<SceneObject>> children, const ITile& toTile) {
    for (const Ref<SceneObject>& child : children) {
        child->SetParent(*toTile.Content());
        // Set after the parent, since a local position is relative to it.
        child->SetLocalPosition(glm::vec3(0.0f));
    }
}

std::vector<Ref<SceneObject>> SquareGrid::GetChildren(const ITile& fromTile) {
    return fromTile.Content()->Children();
}

Engine::Color SquareGrid::GetBlockHighlightColor(BlockType type) const {
    return m_squareGridSettings->GetBlockHighlightColor(type);
}

const std::vector<SquareBlockParameters>& SquareGrid::BlockParameters() const {
    return m_squareGridSettings->GetBlockParameters().Parameters();
}

const std::vector<SquareBlockParameters>& SquareGrid::PowerUpParameters() const {
    return m_squareGridSettings->GetPowerUpParameters().Parameters();
}

// ---- Messages

Task<> SquareGrid::ShowMessage(Ref<ITile> onTile, std::string text) {
    // Binds the message to the level, so that EndLevelWork also stops one that is still rising.
    co_await EndWith(LevelToken());
    if (!HasLevel() || !m_floatingInfoLabel) co_return;
    if (!onTile) onTile = GetTile(m_width / 2, m_height / 2);

    // Over an outer column the text would run off the screen.
    const int inwardStep = onTile->X() == 0 ? 1 : onTile->X() == m_width - 1 ? -1 : 0;
    // On seven columns, 0 moves to 1 and 6 to 5. On a single column the step leads off the board,
    // and with no tile there the message stays where it was.
    if (const Ref<ITile> inner = GetTile(onTile->X() + inwardStep, onTile->Y())) onTile = inner;

    const glm::vec3 anchor = onTile->Self()->Position();
    // A second refusal of the same kind, from a quick second press, starts the message again rather than stacking it.
    if (Ref<SceneObject>* const earlier = m_floatingMessages.Find(text)) Engine::Destroy(*earlier);
    const Ref<SceneObject> label = Engine::InstantiateAt(m_floatingInfoLabel, anchor, m_coreCanvas);
    m_floatingMessages[text] = label;
    // Also cleans up when the level ends in the middle of a message.
    const Engine::ScopeExit removeLabel([this, label, text] {
        // After a restart the entry for this text belongs to the newer label, and removing it
        // would hide that label from the next restart.
        if (const Ref<SceneObject>* const shown = m_floatingMessages.Find(text); shown && *shown == label)
            m_floatingMessages.Remove(text);
        Engine::Destroy(label);
    });
    label->GetComponentInChildren<Engine::Text>(Engine::Inactive::Include)->SetText(text);

    // The check of label ends the loop once a newer message with the same text has destroyed it.
    for (float seconds = 0.0f; seconds < MessageSeconds && label; seconds += Time::Delta()) {
        // The rise is even: after 1 of the 2 seconds the label is 1.5 above its anchor.
        label->SetPosition(anchor + glm::vec3(0.0f, MessageRise * seconds / MessageSeconds, 0.0f));
        co_await NextFrame();
    }
}

}  // namespace Nalvo::PuzzleCore::Grid
