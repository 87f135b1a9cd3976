/*
 * Decides which shapes the hand gets and how they are coloured. RestockShapes empties the slots
 * and deals one after another through CreateShapeInSlot, which takes the payment, has ChooseShape
 * find a shape, colours it, shows it and records it. Random draws look at the board's fill and at
 * the shapes already dealt, so the order of the deal affects the result. The move resolver and the
 * collection index must be set before a hand is dealt.
 */
#include "PuzzleCore/Tetris/TetrisShapesHolder.h"

#include <algorithm>

#include "Engine/Core/Log.h"
#include "Engine/Core/Numbers.h"
#include "Puzzle/Utils/Audio/AudioSignals.h"
#include "PuzzleCore/Grid/Goals/SquareGridGoals.h"
#include "PuzzleCore/Grid/Shape/ShapeCollectionContainer.h"
#include "PuzzleCore/Rules/RuleNames.h"

namespace Nalvo::PuzzleCore::Tetris {

using Grid::BlockType;
using Grid::Shape::ShapeCollection;

namespace {

// When the draws run out, the last one is dealt even if the hand already holds its equal.
constexpr int MostDrawsForVariety = 20;
constexpr int MostTriesForAFit = 100;

/// When nothing of a collection fits, the board is taken to be this many percent fuller.
constexpr int FillStep = 25;

HandShape TurnAtRandom(const HandShape& shape) {
    const bool vertical = Random::Range(0, 2) == 0;
    const bool horizontal = Random::Range(0, 2) == 0;
    // Gives 0, 1 or 2: no turn, clockwise or anticlockwise. A half turn still comes up, as both
    // flips together with no rotation.
    const int rotateAction = Random::Range(0, 3);
    return TetrisShapeHelper::RotateShape(TetrisShapeHelper::FlipShape(shape, vertical, horizontal), rotateAction);
}

std::vector<BlockType> FendlesOf(const Grid::SpawnTable& table) {
    std::vector<BlockType> fendles;
    for (const auto& [type, weight] : table) {
        if (weight > 0 && Grid::SquareGridBlockChecks::IsTetrisFendle(type)) fendles.push_back(type);
    }
    return fendles;
}

}  // namespace

void TetrisShapesHolder::SetSpawnParameters(const Grid::SpawnTable& spawnParameters, int seed) {
    m_spawnParameters = Grid::SquareGridSpawnParameters(spawnParameters);
    // The seed goes in after the assignment, which replaces the whole object. Seed 7 on retry 2
    // becomes 9, and a sum too large for an int stops at the limit instead of overflowing.
    m_spawnParameters.SetSpawnSeed(Engine::AddSaturating(seed, Grid::SquareGrid::RetryCount()));
}

void TetrisShapesHolder::LoadStartingShapes() {
    m_shapeQueue.clear();
    const std::optional<Grid::LevelAsset>& level = m_grid->CurrentLevelAsset();
    // A level without such an asset leaves the queue empty, and its first hand is then chosen like
    // any later one.
    const Ref<ShapeCollection> shapes = level ? level->GetExtraAsset<ShapeCollection>() : nullptr;
    for (int index = 0; shapes && index < shapes->ShapeCount(); ++index) {
        m_shapeQueue.push_back(shapes->GetTrimmedShape2d(index).Shape2d);
    }
}

// ---- A hand

void TetrisShapesHolder::RestockShapes(bool consumeMoves) {
    m_restockShapes = false;
    for (int slot = 0; slot < SlotCount(); ++slot) ClearShape(slot);
    RandomizeHelperShapeSlot();
    // ClearShape empties the entries but keeps them. They are dropped here so that the map's order
    // starts again with this deal.
    m_shapeInSlots.clear();

    // Taken before the loop, since dealing may use up moves. With 2 moves left and 3 slots, a paid
    // hand has 2 shapes.
    const int handSize = consumeMoves ? std::clamp(MovesLeft(), 1, SlotCount()) : SlotCount();
    for (int dealt = 0; dealt < handSize; ++dealt) {
        // Starts at the helper slot and wraps around: with target 2 and a hand of 3, the slots are
        // dealt in the order 2, 0, 1.
        CreateShapeInSlot((m_targetHelperShapeSlot + dealt) % handSize, std::nullopt, true, consumeMoves);
    }
    if (m_createAllShapesAsFendles) TurnBlocksInHandToFendles();
    // Lowered after the conversion, which raises it again itself if it finds the hand empty.
    m_createAllShapesAsFendles = false;
    // Earned or bought moves deal on an idle board, whose ticks would not look at the new hand otherwise.
    m_validateMovesOnIdle = true;
    PlaySound(AudioClipEvent::SpawnHandShapes);
}

void TetrisShapesHolder::RandomizeHelperShapeSlot() {
    // While starting shapes are queued the target stays 0, so they fill the slots from the left in
    // the level's order. A drawn target stays below the moves left, so that it falls on a slot
    // that gets dealt.
    const bool isDrawn = m_shapeQueue.empty() && m_grid->IsRuleOn(RuleNames::RandomizeHelperShapeSlot);
    m_targetHelperShapeSlot = isDrawn ? Random::Range(0, std::min(SlotCount(), MovesLeft())) : 0;
}

void TetrisShapesHolder::TurnBlocksInHandToFendles() {
    const std::vector<BlockType> fendles = FendlesOf(m_grid->SquareGridSpawner()->GetSpawnParameters());
    if (fendles.empty()) return;

    // A copy, because ClearShape and CreateShapeInSlot below both write to m_shapeInSlots.
    Slots converted = m_shapeInSlots;
    if (!HasAnyShape()) m_createAllShapesAsFendles = true;
    for (auto& [slot, shape] : converted) {
        if (!shape) continue;
        for (int& cell : *shape) {
            // Cells that are empty or already hold another type stay as they are.
            if (cell != ToNumber(BlockType::BlockOne)) continue;
            cell = ToNumber(fendles[static_cast<std::size_t>(Random::Range(0, static_cast<int>(fendles.size())))]);
        }
    }
    for (auto& [slot, shape] : converted) {
        if (!shape) continue;
        ClearShape(slot);
        CreateShapeInSlot(slot, std::move(shape), false, true);
    }
}

// ---- One shape

void TetrisShapesHolder::CreateShapeInSlot(int slotIndex, std::optional<HandShape> overrideShape,
                                           bool moveShapeAnimation, bool consumeMoves) {
    if (MovesLeft() == 0) return;
    if (consumeMoves && m_grid->IsRuleOn(RuleNames::TetrisOutOfShapesFail)) m_grid->MoveUsed();

    const Ref<Engine::SceneObject> container = CreateSlotContainer(slotIndex);
    const bool isColoured = overrideShape.has_value();
    std::optional<HandShape> shape = ChooseShape(slotIndex, std::move(overrideShape));
    if (!shape) return Log::Error("Shape not generated properly");

    // Each filled cell draws its own colour, so a shape of four blocks can be mixed and moves the
    // spawn sequence on by four. This comes before ShowShape, which picks the block views by these
    // numbers.
    for (int& cell : *shape) {
        if (cell != 0 && !isColoured) cell = ToNumber(m_grid->ConvertBlockType(GetRandomBlockType()));
    }
    ShowShape(container, *shape);
    if (moveShapeAnimation) FlyIn(container, slotIndex);
    m_shapeInSlots[slotIndex] = std::move(shape);
}

std::optional<HandShape> TetrisShapesHolder::ChooseShape(int slotIndex, std::optional<HandShape> overrideShape) {
    const bool isHelperSlot = slotIndex == m_targetHelperShapeSlot && m_grid->IsRuleOn(RuleNames::TetrisShapeHelperV2);
    std::optional<HandShape> helperShape = overrideShape || isHelperSlot ? FindHelperShape() : std::nullopt;

    if (overrideShape) return overrideShape;
    // Starting shapes go before the helper shape, and a random draw comes last.
    if (m_shapeQueue.empty()) return helperShape ? helperShape : DrawUnlikeTheHand();

    HandShape next = std::move(m_shapeQueue.front());
    m_shapeQueue.pop_front();
    return next;
}

std::optional<HandShape> TetrisShapesHolder::FindHelperShape() const {
    const auto placement =
        TetrisShapeHelper::FindOptimalShape(*m_baseShapes, m_grid->BaseGrid(), m_grid->OverlayGrid(),
                                            m_grid->Goals().As<Grid::SquareGridGoals>()->GetGoalTypes());
    if (!placement) return std::nullopt;
    if (m_grid->IsRuleOn(RuleNames::VisualiseTetrisHelper))
        VisualiseShape(placement->X, placement->Y, placement->Shape);
    // Already turned the way that clears lines, so it must not be turned again.
    return placement->Shape;
}

std::optional<HandShape> TetrisShapesHolder::DrawUnlikeTheHand() const {
    std::optional<HandShape> shape;
    const auto holdsIt = [&shape](const auto& slot) {
        return slot.second && TetrisShapeHelper::AreShapesEqual(*slot.second, *shape);
    };
    for (int draw = 0; draw < MostDrawsForVariety; ++draw) {
        shape = GetRandomShape(m_grid->IsRuleOn(RuleNames::TetrisShapeHelper));
        // The test for an empty draw has to come first, because holdsIt dereferences the shape.
        if (!shape || std::ranges::none_of(m_shapeInSlots, holdsIt)) break;
    }
    return shape;
}

std::optional<HandShape> TetrisShapesHolder::GetRandomShape(bool requireValidMove) const {
    const bool usesFillRanges = m_grid->IsRuleOn(RuleNames::UsePerShapeFillRange);
    int fill = Engine::RoundHalfToEven(Grid::SquareGridHelper::GetBoardFillPercentage(m_grid->BaseGrid()) * 100.0f);
    Ref<ShapeCollection> collection;
    int start = 0;
    int index = 0;
    const auto openCollection = [&] {
        collection = m_shapeCollectionContainer->GetCollection(m_shapeCollectionIndex, fill);
        start = index = Random::Range(0, collection ? collection->ShapeCount() : 0);
    };

    openCollection();
    std::optional<HandShape> shape;
    for (int tries = 0; tries < MostTriesForAFit && collection && collection->ShapeCount() > 0; ++tries) {
        shape = TurnAtRandom(collection->GetTrimmedShape2d(index).Shape2d);
        const bool suits = (!requireValidMove || m_validMoveResolver->HasValidMove(shape)) &&
                           (!usesFillRanges || collection->CanUseShape(index, static_cast<float>(fill)));
        index = (index + 1) % collection->ShapeCount();
        // One round of the collection is over. With 4 templates and a start at 2, the tries go 2,
        // 3, 0, 1; then a fill of 37 becomes 62, and the collection for that fill is opened at a
        // new random start.
        if (index == start) {
            fill += FillStep;
            openCollection();
        }
        if (suits) break;
    }
    // After the last try this is whatever was drawn last, so even a caller that requires a valid
    // move may get a shape that fits nowhere.
    return shape;
}

}  // namespace Nalvo::PuzzleCore::Tetris
