/*
 * Turns a power-up that goes off into cleared cells, sounds and a view. RunEffect sends colour
 * bombs to their own routines and gets an area of rectangles from PowerUpReach for the rest, which
 * RemoveArea gathers into one set and gives to the collapser in a single call.
 * TryAddCollapsedBlock decides what each cell yields and queues the power-ups that it meets, so a
 * chain reaction runs through the activation queue and not through recursion.
 */
#include "PuzzleCore/Grid/PowerUps/SquareGridPowerUpHandler.h"

#include "Engine/Core/ScopeExit.h"
#include "Engine/Scene/World.h"
#include "Puzzle/Utils/Audio/AudioSignals.h"
#include "PuzzleCore/Grid/PowerUps/ExplosiveView.h"
#include "PuzzleCore/Grid/SquareGrid.h"

namespace Nalvo::PuzzleCore::Grid {

using namespace Blocks;
using namespace SquareGridBlockChecks;

/// Gives the seconds that the effect goes on for.
float SquareGridPowerUpHandler::RunEffect(const SquareBlock& squareBlock, BlockType otherBlockType) {
    // Compares the effect's type, not the block's own, because the level's shaping has a say in
    // which effect a power-up has. Only the colour bomb takes time; other blasts are done on
    // return and give 0.
    if (EffectTypeOf(squareBlock.Type) == ColorBomb) return ActivateColorBomb(squareBlock, otherBlockType);
    RemoveArea(PowerUpReach::Of(squareBlock.Type, squareBlock.Cell(), BlastShaping()));
    return 0.0f;
}

PowerUpReach::Shaping SquareGridPowerUpHandler::BlastShaping() const {
    // Read from the current rule on each call, so nothing here has to be refreshed when the rule
    // changes. A rule must be set by then.
    return PowerUpReach::ShapingOf(*m_grid->CurrentRule());
}

BlockType SquareGridPowerUpHandler::EffectTypeOf(BlockType powerUpType) const {
    return PowerUpReach::EffectTypeOf(powerUpType, BlastShaping());
}

void SquareGridPowerUpHandler::PlayActivationSounds(BlockType powerUpType) const {
    const BlockType type = EffectTypeOf(powerUpType);
    if (IsRocket(type) || IsOneOf(type, Cross, BigCross, ThreeRows, ThreeColumns)) {
        PlaySound(AudioClipEvent::PowerUpRocket);
    }
    // The checks are not exclusive: a BigCross has already played the rocket sound above and adds
    // this one.
    if (type == BigCross) PlaySound(AudioClipEvent::PowerUpBombRocket);
    if (IsOneOf(type, Bomb, SquareCharge)) PlaySound(AudioClipEvent::PowerUpBomb);
    if (type == BigBomb) PlaySound(AudioClipEvent::PowerUpBigBomb);
    if (type == ColorBomb) PlaySound(AudioClipEvent::PowerUpColorBomb);
}

/// What a blast does to one cell. Says whether it takes something from there.
bool SquareGridPowerUpHandler::TryAddCollapsedBlock(int x, int y, BlockSet& collapsedBlocks) {
    const SquareBlock cover = SquareGridHelper::GetSquareBlock(x, y, m_grid->OverlayGrid());
    // A cover shields what lies beneath: it alone is taken, and the block below waits for another
    // hit.
    if (cover.IsOccupied()) return collapsedBlocks.TryAdd(cover);

    SquareBlock block = SquareGridHelper::GetSquareBlock(x, y, m_grid->BaseGrid());
    // Each cell of a large block leads to its origin, so a blast over all four cells adds one
    // entry and the set turns the other three away.
    if (IsTwoByTwo(block.Type)) block = SquareGridHelper::GetOriginOfTwoByTwo(block, m_grid->BaseGrid());
    // Empties the cell on the board, while the local copy keeps its type for the check below.
    if (IsPowerUp(block.Type)) AddPowerUpToQueue(block, BlockType::Empty, true);
    return IsRemovable(block.Type) && collapsedBlocks.TryAdd(block);
}

void SquareGridPowerUpHandler::RemoveRow(SquareBlock squareBlock, int extension, int widthExtension) {
    RemoveArea(PowerUpReach::Row(squareBlock.Cell(), extension, widthExtension));
}

void SquareGridPowerUpHandler::RemoveColumn(SquareBlock squareBlock, int extension, int heightExtension) {
    RemoveArea(PowerUpReach::Column(squareBlock.Cell(), extension, heightExtension));
}

void SquareGridPowerUpHandler::RemoveCross(SquareBlock squareBlock, int extension, int reach) {
    RemoveArea(PowerUpReach::Cross(squareBlock.Cell(), extension, reach));
}

void SquareGridPowerUpHandler::RemoveRadius(SquareBlock squareBlock, int radius) {
    const PowerUpReach::BombShape outline =
        squareBlock.Type == Bomb ? BlastShaping().BombOutline : PowerUpReach::BombShape::Square;
    RemoveArea(PowerUpReach::Radius(squareBlock.Cell(), radius, outline));
}

/// Hands what the area reaches to the collapser; an empty area reaches nothing, not even the blast's own cell.
void SquareGridPowerUpHandler::RemoveArea(const PowerUpReach::Area& area) {
    if (area.empty()) return;
    // Shared by all the rectangles, so a cell where two of them overlap is collected once.
    BlockSet reached;
    for (const GridRect& rect : area) RemoveRect(rect, reached);
    m_collapser->RemoveBlocksByPowerUp(reached.List(), false);
}

void SquareGridPowerUpHandler::RemoveRect(const GridRect& rect, BlockSet& collapsedBlocks) {
    // Clipping lets areas near an edge reach past the board without reading cells that do not
    // exist.
    for (const auto [x, y] : rect.ClippedTo(m_grid->BaseGrid().Cells())) TryAddCollapsedBlock(x, y, collapsedBlocks);
}

Task<> SquareGridPowerUpHandler::PlayPowerUpActivateAnimation(BlockType powerUpType, int x, int y,
                                                              float activationDuration, float explosionEffectDelay) {
    const Ref<ITile> tile = m_grid->GetTile(x, y);
    const auto viewTemplate = m_grid->GetSquareGridSettings()->GetPowerUpParameters().GetTemplate(powerUpType);
    if (!tile || !viewTemplate) co_return;

    const Ref<Engine::SceneObject> shown = Engine::InstantiateAt(viewTemplate, tile->Content()->Position());
    // Covers the early return for a template without a view as well as the normal end.
    const Engine::ScopeExit removeView([shown] { Engine::Destroy(shown); });
    const auto view = shown->GetComponent<ExplosiveView>();
    if (!view) co_return;
    view->Setup(m_grid);
    co_await view->PlayActivateAndDestroy(powerUpType, activationDuration, explosionEffectDelay);
}

}  // namespace Nalvo::PuzzleCore::Grid
