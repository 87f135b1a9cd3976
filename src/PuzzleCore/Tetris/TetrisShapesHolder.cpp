/*
 * Ties the hand to the life of a level. Initialize subscribes to the board, its goals and the
 * bonus signal; Setup then runs on each initialisation of the board and deals the first hand.
 * After that, plays and busy ticks mostly just raise flags, and an idle tick works them off in a
 * fixed order: make room, wait for the launcher, deal, check for room, tint. Initialize has to run
 * before the board announces itself, or that Setup is missed.
 */
#include "PuzzleCore/Tetris/TetrisShapesHolder.h"

#include <algorithm>
#include <stdexcept>

#include "Engine/Scene/Fields.h"
#include "Engine/Scene/World.h"
#include "PuzzleCore/Grid/BoardSignals.h"
#include "PuzzleCore/Grid/Goals/SquareGridGoals.h"
#include "PuzzleCore/Grid/PowerUps/PowerUpChargerHandler.h"
#include "PuzzleCore/Grid/Shape/ShapeCollectionContainer.h"
#include "PuzzleCore/Grid/SquareTile.h"
#include "PuzzleCore/Rules/RuleNames.h"

namespace Nalvo::PuzzleCore::Tetris {

using Grid::BlockType;
using Grid::GameTickAction;

void TetrisShapesHolder::Describe(Engine::Fields& fields) {
    fields.Required("grid", m_grid);
    fields.Required("shapeCollectionContainer", m_shapeCollectionContainer);
    fields.Required("baseShapes", m_baseShapes);
    fields("shapeSlots", m_shapeSlots);
    fields.Required("slotContainerTemplate", m_slotContainerTemplate);
    fields.Required("shapesLeftCanvas", m_shapesLeftCanvas);
    fields("chargeablePowerUpsCanvas", m_chargeablePowerUpsCanvas);
    fields.Required("shapeSpawnOrigin", m_shapeSpawnOrigin);
    fields("noValidMovesColor", m_noValidMovesColor);
}

void TetrisShapesHolder::Validate() const {
    // RestockShapes clamps the hand size between 1 and the slot count, which needs a slot to be
    // valid, and SlotObject dereferences the tiles without a check.
    if (m_shapeSlots.empty() || std::ranges::count(m_shapeSlots, Ref<Grid::SquareTile>()) > 0) {
        throw std::invalid_argument("shapeSlots needs a tile for each slot, and one slot at least");
    }
}

void TetrisShapesHolder::Initialize() {
    const Ref<Grid::SquareGridGoals> goals = m_grid->Goals().As<Grid::SquareGridGoals>();
    goals->OnAddedMoves += {this, &TetrisShapesHolder::OnAddedMoves};
    goals->CustomCheckIfOutOfMoves = [hand = Ref<TetrisShapesHolder>(this)] {
        // A hand that no longer exists counts as out of moves.
        return !hand || hand->CustomCheckIfOutOfMoves();
    };
    m_grid->OnGridInitialized += {this, &TetrisShapesHolder::Setup};
    m_grid->OnCompletedGameTickAction += {this, &TetrisShapesHolder::OnGameTickAction};
    Signals::Connect<Grid::BonusBlockActionSignal>({this, &TetrisShapesHolder::OnBonusActionSignal});
}

void TetrisShapesHolder::Setup() {
    ShowPanel(true);
    LoadStartingShapes();
    m_wasOutOfSpace = false;
    m_createAllShapesAsFendles = false;
    m_shapeInSlots.clear();
    m_shapeCollectionIndex = m_grid->Difficulty();
    // Has to exist before the deal below, whose random draws may ask it whether a shape fits. The
    // collection index and the starting shapes are read by that deal too.
    m_validMoveResolver.emplace(m_grid, this);
    for (int slot = 0; slot < SlotCount(); ++slot) GetSquareTileSlot(slot)->Setup(m_grid, slot, SlotRow);
    RestockShapes(false);
    RefreshCanvasVisuals();
}

// ---- The slots

const Ref<Grid::SquareTile>& TetrisShapesHolder::GetSquareTileSlot(int slotIndex) const {
    // An index out of range throws; a negative one turns into a huge unsigned number and throws as
    // well.
    return m_shapeSlots.at(static_cast<std::size_t>(slotIndex));
}

bool TetrisShapesHolder::HasShapeInSlot(int slotIndex) const {
    const std::optional<HandShape>* const entry = m_shapeInSlots.Find(slotIndex);
    return entry && entry->has_value();
}

bool TetrisShapesHolder::HasAnyShape() const {
    return std::ranges::any_of(m_shapeInSlots, [](const auto& slot) { return slot.second.has_value(); });
}

void TetrisShapesHolder::RemoveShape(int slotIndex, bool restock) {
    ClearShape(slotIndex);
    if (!restock) return;

    if (m_grid->IsRuleOn(RuleNames::TetrisSpawnOneShapeAtTime)) {
        CreateShapeInSlot(slotIndex, std::nullopt, true, true);
    } else if (!HasAnyShape()) {
        // Only noted here, when the last shape has gone. With three slots, the first two plays
        // leave their slots empty, and the third has a whole new hand dealt on an idle tick.
        m_restockShapes = true;
    }
}

void TetrisShapesHolder::ClearShape(int slotIndex) {
    if (std::optional<HandShape>* const entry = m_shapeInSlots.Find(slotIndex)) entry->reset();
    Engine::DestroyChildren(SlotObject(slotIndex));
}

// ---- Following the board

void TetrisShapesHolder::OnGameTickAction(GameTickAction gameTickAction) {
    if (gameTickAction != GameTickAction::Idle) {
        if (gameTickAction == GameTickAction::LevelEnd) ShowPanel(false);
        // Anything but an idle tick may have changed the board, so the next idle one checks again.
        // Idle ticks in a row do not repeat the check.
        m_validateMovesOnIdle = true;
        return;
    }
    if (m_wasOutOfSpace && MovesLeft() > 0) MakeRoom();

    // The shot may yet make room, and the next hand should suit the board that it leaves.
    const Ref<Grid::IPowerUpChargerHandler>& launcher = m_grid->GetPowerUpChargerHandler();
    if (launcher && launcher->HasActivePowerUpCharger()) return;

    // Dealing raises m_validateMovesOnIdle, so the new hand is checked for room within this same
    // tick.
    if (m_restockShapes) RestockShapes(true);
    if (std::exchange(m_validateMovesOnIdle, false)) CheckForRoom();
    RefreshShapeSlotVisuals();
}

bool TetrisShapesHolder::HasPendingWork() const {
    // Has to match the conditions that OnGameTickAction acts on; a new kind of deferred work
    // belongs in both.
    return m_restockShapes || m_validateMovesOnIdle || (m_wasOutOfSpace && MovesLeft() > 0);
}

void TetrisShapesHolder::OnAddedMoves() {
    // Moves are bought after the level's end has hidden the panel.
    if (m_grid->GetGridState() == Grid::GridState::OutOfMoves) ShowPanel(true);
    // A hand that still has shapes is left alone, and the added moves pay for later deals.
    if (!HasAnyShape()) RestockShapes(true);
}

void TetrisShapesHolder::OnBonusActionSignal(const Grid::BonusBlockActionSignal& data) {
    if (data.BonusBlockAction == BlockType::RandomShapeBlocks) TurnBlocksInHandToFendles();
}

bool TetrisShapesHolder::CustomCheckIfOutOfMoves() const {
    // An earned shot is still a play, and the tiles would take no press to aim it once play was over.
    const Ref<Grid::IPowerUpChargerHandler>& launcher = m_grid->GetPowerUpChargerHandler();
    if (launcher && launcher->HasShot()) return false;
    // The number of moves left plays no part: with 0 left and one shape that still fits, play goes
    // on, because that shape was paid for when it was dealt.
    return !HasAnyShape() || m_validMoveResolver->IsOutOfSpace();
}

int TetrisShapesHolder::MovesLeft() const {
    return m_grid->Goals()->MovesLeft();
}

// ---- A board without room

void TetrisShapesHolder::CheckForRoom() {
    if (m_validMoveResolver->IsOutOfSpace()) {
        if (m_grid->IsRuleOn(RuleNames::TetrisOutOfShapesFail)) {
            // Room is made on a later idle tick, and only while moves are left to pay for it.
            // Without the rule, the goals are asked to judge instead.
            m_wasOutOfSpace = true;
        } else {
            m_grid->Goals()->CheckIfOutOfMoves();
        }
    }
    RefreshCanvasVisuals();
}

void TetrisShapesHolder::MakeRoom() {
    if (m_grid->IsRuleOn(RuleNames::ReShuffleHandOnOutOfSpace)) {
        RestockShapes(true);
    } else {
        RemoveRandomBlock();
    }
    // Stays raised while nothing fits, so each further idle tick tries again until a shape fits or
    // the moves run out.
    m_wasOutOfSpace = m_validMoveResolver->IsOutOfSpace();
}

void TetrisShapesHolder::RemoveRandomBlock() {
    constexpr int MostDraws = 500;
    // Cells are drawn blindly, so on a board with few or no plain blocks this can end without
    // removing one. No move is used then.
    for (int draw = 1; draw <= MostDraws; ++draw) {
        const int x = Random::Range(0, m_grid->Width());
        const int y = Random::Range(0, m_grid->Height());
        const Grid::SquareBlock block = m_grid->GetSquareBlock(x, y, true);
        if (block.Type != BlockType::BlockOne || draw == MostDraws) continue;

        m_grid->PlaceBlockType(x, y, BlockType::Empty, Grid::BaseLayer);
        // Gets the block as it was before its cell was emptied, from the copy taken above.
        m_grid->Collapser()->ManualRemove(block);
        m_grid->UpdateAllGridTileVisuals(m_grid->BaseGrid(), false);
        m_grid->MoveUsed();
        return;
    }
}

}  // namespace Nalvo::PuzzleCore::Tetris
