#include "PuzzleCore/Grid/PowerUps/SquareGridPowerUpHandler.h"

#include "Engine/Core/ScopeExit.h"
#include "Engine/Scene/World.h"
#include "Puzzle/Utils/Audio/AudioSignals.h"
#include "PuzzleCore/Grid/PowerUps/ExplosiveView.h"
#include "PuzzleCore/Grid/SquareGrid.h"

namespace Nalvo::PuzzleCore::Grid {

using namespace Blocks;
using namespace SquareGridBlockChecks;
using PowerUpReach::WholeLine;

/// Gives the seconds that the effect goes on for.
float SquareGridPowerUpHandler::RunEffect(const SquareBlock& squareBlock, BlockType otherBlockType) {
    switch (EffectTypeOf(squareBlock.Type)) {
        case HorizontalRocket:
        case RowCharge: RemoveRow(squareBlock, 0, WholeLine); break;
        case VerticalRocket:
        case ColumnCharge: RemoveColumn(squareBlock, 0, WholeLine); break;
        case ThreeRows: RemoveRow(squareBlock, 1, WholeLine); break;
        case ThreeColumns: RemoveColumn(squareBlock, 1, WholeLine); break;
        case Cross: RemoveCross(squareBlock, 0, WholeLine); break;
        case BigCross:
            RemoveCross(squareBlock, m_grid->IntRule(RuleNames::PowerUpSuperCrossExtension), WholeLine);
            break;
        case SquareCharge: RemoveCross(squareBlock, 1, 1); break;
        case Bomb: RemoveRadius(squareBlock, m_grid->IntRule(RuleNames::PowerUpBombRadius)); break;
        case BigBomb: RemoveRadius(squareBlock, m_grid->IntRule(RuleNames::PowerUpSuperBombRadius)); break;
        case ColorBomb: return ActivateColorBomb(squareBlock, otherBlockType);
        default: break;
    }
    return 0.0f;
}

/// The power-up that a type goes off as, which the rules can change for the charges.
BlockType SquareGridPowerUpHandler::EffectTypeOf(BlockType powerUpType) const {
    const bool isLineCharge = IsOneOf(powerUpType, RowCharge, ColumnCharge);
    return isLineCharge && m_grid->IsRuleOn(RuleNames::AllFendlesAreBomb) ? SquareCharge : powerUpType;
}

void SquareGridPowerUpHandler::PlayActivationSounds(BlockType powerUpType) const {
    const BlockType type = EffectTypeOf(powerUpType);
    if (IsRocket(type) || IsOneOf(type, Cross, BigCross, ThreeRows, ThreeColumns)) {
        PlaySound(AudioClipEvent::PowerUpRocket);
    }
    if (type == BigCross) PlaySound(AudioClipEvent::PowerUpBombRocket);
    if (IsOneOf(type, Bomb, SquareCharge)) PlaySound(AudioClipEvent::PowerUpBomb);
    if (type == BigBomb) PlaySound(AudioClipEvent::PowerUpBigBomb);
    if (type == ColorBomb) PlaySound(AudioClipEvent::PowerUpColorBomb);
}

/// What a blast does to one cell. Says whether it takes something from there.
bool SquareGridPowerUpHandler::TryAddCollapsedBlock(int x, int y, BlockSet& collapsedBlocks) {
    const SquareBlock cover = SquareGridHelper::GetSquareBlock(x, y, m_grid->OverlayGrid());
    if (cover.IsOccupied()) return collapsedBlocks.TryAdd(cover);

    SquareBlock block = SquareGridHelper::GetSquareBlock(x, y, m_grid->BaseGrid());
    if (IsTwoByTwo(block.Type)) block = SquareGridHelper::GetOriginOfTwoByTwo(block, m_grid->BaseGrid());
    if (IsPowerUp(block.Type)) AddPowerUpToQueue(block, BlockType::Empty, true);
    return IsRemovable(block.Type) && collapsedBlocks.TryAdd(block);
}

void SquareGridPowerUpHandler::RemoveRow(const SquareBlock& squareBlock, int extension, int widthExtension) {
    RemoveArea(PowerUpReach::Row(squareBlock.Cell(), extension, widthExtension));
}

void SquareGridPowerUpHandler::RemoveColumn(const SquareBlock& squareBlock, int extension, int heightExtension) {
    RemoveArea(PowerUpReach::Column(squareBlock.Cell(), extension, heightExtension));
}

void SquareGridPowerUpHandler::RemoveCross(const SquareBlock& squareBlock, int extension, int reach) {
    RemoveArea(PowerUpReach::Cross(squareBlock.Cell(), extension, reach));
}

void SquareGridPowerUpHandler::RemoveRadius(const SquareBlock& squareBlock, int radius) {
    const auto shape = squareBlock.Type == Bomb
                           ? PowerUpReach::ToBombShape(m_grid->IntRule(RuleNames::BombExplosionShape))
                           : PowerUpReach::BombShape::Square;
    RemoveArea(PowerUpReach::Radius(squareBlock.Cell(), radius, shape));
}

void SquareGridPowerUpHandler::RemoveArea(const PowerUpReach::Area& area) {
    BlockSet reached;
    for (const GridRect& rect : area) RemoveRect(rect, reached);
    m_collapser->RemoveBlocksByPowerUp(reached.List(), false);
}

void SquareGridPowerUpHandler::RemoveRect(const GridRect& rect, BlockSet& collapsedBlocks) {
    for (const auto [x, y] : rect.ClippedTo(m_grid->BaseGrid().Cells())) TryAddCollapsedBlock(x, y, collapsedBlocks);
}

Task<> SquareGridPowerUpHandler::PlayPowerUpActivateAnimation(BlockType powerUpType, int x, int y,
                                                              float activationDuration, float explosionEffectDelay) {
    const Ref<ITile> tile = m_grid->GetTile(x, y);
    const auto viewTemplate = m_grid->GetSquareGridSettings()->GetPowerUpParameters().GetTemplate(powerUpType);
    if (!tile || !viewTemplate) co_return;

    const Ref<Engine::SceneObject> shown = Engine::InstantiateAt(viewTemplate, tile->Content()->Position());
    const Engine::ScopeExit removeView([shown] { Engine::Destroy(shown); });
    const auto view = shown->GetComponent<ExplosiveView>();
    if (!view) co_return;
    view->Setup(m_grid);
    co_await view->PlayActivateAndDestroy(powerUpType, activationDuration, explosionEffectDelay);
}

}  // namespace Nalvo::PuzzleCore::Grid
