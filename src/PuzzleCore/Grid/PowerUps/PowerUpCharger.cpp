/*
 * Counts collected blocks against rising thresholds and turns the count into a shot or a display.
 * Blocks arrive through the collection signal or through the collapser's events, and each change
 * of the count ends in the progress bar update, which also notices when another power-up is
 * reached. A tap either fires at a random cell or arms the meter for a chosen one, and firing
 * queues a block with the grid's power-up handler and empties the count. Under the matched
 * power-ups rule each clear is counted alone, and a ready shot is passed to the charger handler by
 * index. Starting a new grid resets the count, the arming and the visuals together.
 */
#include "PuzzleCore/Grid/PowerUps/PowerUpCharger.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/Scene/Fields.h"
#include "Engine/Scene/World.h"
#include "Engine/UI/Image.h"
#include "PuzzleCore/Grid/BoardSignals.h"
#include "PuzzleCore/Grid/PowerUps/PowerUpChargerHandler.h"
#include "PuzzleCore/Grid/PowerUps/SquareGridPowerUpHandler.h"
#include "PuzzleCore/Grid/Views/TileView.h"
#include "PuzzleCore/Rules/RuleNames.h"

namespace Nalvo::PuzzleCore::Grid {

using Engine::SceneObject;

namespace {

// Both the amount taken off the count and the number of blocks taken off the clear when a shot is
// enqueued.
constexpr int FendlesPerShot = 3;
constexpr int MostCellDraws = 499;
constexpr float BarSpeed = 5.0f;  ///< the share of its way that the bar covers in a second
constexpr float PulseGrowth = 0.5f;
constexpr float PulseSeconds = 1.0f;
constexpr float PowerUpViewScale = 150.0f;
constexpr float NotificationSeconds = 2.0f;

// The casts keep the fraction that integer division would drop: 1 of 3 gives about 0.33, not 0.
// The whole must not be zero, which the rising thresholds ensure for the callers here.
float Share(int part, int whole) {
    return static_cast<float>(part) / static_cast<float>(whole);
}

}  // namespace

void PowerUpCharger::PowerUpThreshold::Describe(Engine::Fields& fields) {
    fields("threshold", threshold);
    fields("powerUpType", powerUpType);
}

// The scene references registered without Required may be absent, and the code below checks them
// before use. The required ones are used unchecked.
void PowerUpCharger::Describe(Engine::Fields& fields) {
    fields.Required("grid", m_grid);
    fields("powerUpChargerHandler", m_powerUpChargerHandler);
    fields.Required("poweUpButtonTransform", m_poweUpButtonTransform);
    fields.Required("progressBar", m_progressBar);
    fields("powerUpVisualContainer", m_powerUpVisualContainer);
    fields("powerUpChargedNotificationTemplate", m_powerUpChargedNotificationTemplate);
    fields("shade", m_shade);
    fields("instantPowerUpVisuals", m_instantPowerUpVisuals);
    fields("customPowerUpIcons", m_customPowerUpIcons);
    fields("powerUpSprite", m_powerUpSprite);
    fields("powerUpsToSpawn", m_powerUpsToSpawn);
    fields("blockTypeToCollect", m_blockTypeToCollect);
    fields("collectType", m_collectType);
    fields("powerUpChargerIndex", m_powerUpChargerIndex);

    fields.Operation("TryCreatePowerUp", &PowerUpCharger::TryCreatePowerUp);
    fields.Operation("DimBackground", &PowerUpCharger::DimBackground);
    fields.Operation("PrepareDragShape", &PowerUpCharger::PrepareDragShape);
}

void PowerUpCharger::Validate() const {
    if (m_powerUpsToSpawn.empty()) throw std::invalid_argument("powerUpsToSpawn needs a threshold");
    int before = 0;
    for (const auto& [threshold, powerUpType] : m_powerUpsToSpawn) {
        // Since the comparison starts from 0, the first threshold must be at least 1, and each
        // later one must exceed the one before: 3, 6, 9 passes, while 3, 3 throws. The binary
        // searches need this order, and a threshold of 0 is thereby free to mean that there is
        // none.
        if (threshold <= std::exchange(before, threshold)) {
            throw std::invalid_argument("the thresholds of powerUpsToSpawn must rise, from 1 on");
        }
    }
}

void PowerUpCharger::Start() {
    if (m_collectType == CollectType::Stacks) {
        Signals::Connect<BlocksCollectedSignal>({this, &PowerUpCharger::OnStackCollected});
    } else if (m_collectType == CollectType::Collapses) {
        m_grid->Collapser()->OnTilesCollapsed() += {this, &PowerUpCharger::OnTilesCollapsed};
        // Removed tiles count just like collapsed ones, through the same handler.
        m_grid->Collapser()->OnTilesRemoved() += {this, &PowerUpCharger::OnTilesCollapsed};
    } else {
        throw std::out_of_range(Format("{0} is no collect type", static_cast<int>(m_collectType)));
    }
    m_grid->OnGridInitialized += {this, &PowerUpCharger::OnGridInitialized};
    m_grid->OnCompletedGameTickAction += {this, &PowerUpCharger::OnGameTickAction};
    HideInstantPowerUpVisuals();
}

void PowerUpCharger::OnGridInitialized() {
    DimBackground(false);
    if (m_powerUpChargerHandler) m_powerUpChargerHandler->Clear();
    HideInstantPowerUpVisuals();
    Disarm();
    // Empty differs from the Invalid that a count of 0 yields, so the update below sees a change
    // and rebuilds the power-up view even if nothing had been reached before.
    m_currentPowerUpType = BlockType::Empty;
    m_collectedAmount = 0;
    UpdateProgressBar(true);
}

void PowerUpCharger::OnGameTickAction(GameTickAction tickAction) const {
    if (tickAction == GameTickAction::LevelEnd) HideInstantPowerUpVisuals();
}

// ---- Counting

PowerUpCharger::PowerUpThreshold PowerUpCharger::GetCurrentPowerUp(int collectedAmount) const {
    // Finds the first threshold above the amount; the entry before it is the highest one reached.
    // With 3, 6, 9 and an amount of 6 the search stops at 9 and the result is 6. An amount of 2
    // stops at the first entry, so nothing is reached.
    const auto next = std::ranges::upper_bound(m_powerUpsToSpawn, collectedAmount, {}, &PowerUpThreshold::threshold);
    return next == m_powerUpsToSpawn.begin() ? PowerUpThreshold() : *std::prev(next);
}

PowerUpCharger::PowerUpThreshold PowerUpCharger::NextPowerUpThreshold(int collectedAmount) const {
    const auto next = std::ranges::upper_bound(m_powerUpsToSpawn, collectedAmount, {}, &PowerUpThreshold::threshold);
    // Past the last threshold the default entry is returned, and its threshold of 0 tells
    // UpdateProgressBar that the meter is full.
    return next == m_powerUpsToSpawn.end() ? PowerUpThreshold() : *next;
}

BlockType PowerUpCharger::GetCurrentPowerUpType() const {
    // Also turns the Empty of a fresh or reset meter into Invalid, so callers have one value to
    // test for.
    return SquareGridBlockChecks::IsPowerUp(m_currentPowerUpType) ? m_currentPowerUpType : BlockType::Invalid;
}

void PowerUpCharger::OnStackCollected(const BlocksCollectedSignal& data) {
    if (m_blockTypeToCollect != BlockType::RandomBlock && m_blockTypeToCollect != data.BlockType) return;
    m_collectedAmount = Engine::AddSaturating(m_collectedAmount, data.BlockAmount);
    UpdateProgressBar(false);
}

void PowerUpCharger::OnTilesCollapsed(const CollapsedTilesInfo& collapsedTilesInfo) {
    const bool countsEachClearAlone = m_grid->IsRuleOn(RuleNames::TetrisUseMatchedPowerUps);
    // Nothing carries over between clears under this rule: two blocks now and one later do not
    // make a shot.
    if (countsEachClearAlone) m_collectedAmount = 0;

    BlockList collected;
    for (const SquareBlock& block : collapsedTilesInfo.Blocks) {
        // Unlike the stacks, this path has no wildcard: the type must match exactly.
        if (block.Type != m_blockTypeToCollect) continue;
        m_collectedAmount = Engine::AddSaturating(m_collectedAmount, block.Value);
        collected.push_back(block);
    }

    // A clear gives at most one shot. Five blocks of value 1 enqueue one, leave a count of 2, and
    // leave two blocks that may fly to gaps.
    if (countsEachClearAlone && m_collectedAmount >= FendlesPerShot) {
        m_collectedAmount -= FendlesPerShot;
        // The count adds up block values while this list holds blocks, so a shot can be ready with
        // fewer than three entries, as with values 1 and 2. Bounding the step by the end of the
        // list keeps the erase in range.
        collected.erase(collected.begin(), std::ranges::next(collected.begin(), FendlesPerShot, collected.end()));
        if (m_powerUpChargerHandler) m_powerUpChargerHandler->EnqueueActivePowerUpCharger(m_powerUpChargerIndex);
    }
    if (m_grid->IsRuleOn(RuleNames::FendleTilePropeller) && !collected.empty()) FlyToGaps(collected);
    UpdateProgressBar(false);
}

void PowerUpCharger::FlyToGaps(const BlockList& fendles) const {
    // The other chargers reserve their cells in the shared grid too, so that no two flights end in one.
    BlockGrid ownCopy = m_grid->BaseGrid();
    BlockGrid* const shared = m_grid->Collapser()->BaseSharedGrid();
    BlockGrid& reservations = shared ? *shared : ownCopy;

    SpawnPairs flights;
    // Taken by copy, because the type of the source may be changed below without touching the
    // caller's list.
    for (SquareBlock source : fendles) {
        SquareBlock target =
            SquareGridHelper::FindEmptyBlockFromMostFilledRowOrColumn(source, reservations, m_grid->OverlayGrid());
        // One end of the flight takes on a new type: with the jump rule the block lands as what it
        // was, otherwise it sets out as a propeller and the found target keeps its own type.
        if (m_grid->IsRuleOn(RuleNames::FendleTilePropellerJump)) {
            target.Type = source.Type;
        } else {
            source.Type = Blocks::Propeller;
        }
        // Writing the target down before the next search makes that search see the cell as taken.
        // Without a shared grid this goes into the local copy, so the board itself is not altered
        // here.
        SquareGridHelper::SetBlock(target.X, target.Y, target, reservations);
        flights.push_back({source, target});
    }
    m_grid->Collapser()->ManuallySpawnBlocks(std::move(flights));
}

// ---- Use

void PowerUpCharger::Activate(int x, int y) {
    if (!m_grid->IsRuleOn(RuleNames::ManualChargedPowerUpPosition)) return TryCreatePowerUp();
    // Charger 2 arms on a tap at (-1, 2). A second tap there finds it armed, falls through to
    // Disarm and fires nothing, since x is negative; a tap on another charger's button disarms it
    // too.
    if (x == -1 && y == m_powerUpChargerIndex && !m_activated) return Arm();

    Disarm();
    if (x >= 0 && y >= 0) TryCreatePowerUpAt(x, y);
}

void PowerUpCharger::Arm() {
    const auto pulse = [this](float angle) {
        // The angle runs from 0 to pi, so the scale goes from 1 to 1.5 at the middle and back to
        // 1, which lets the repeats join without a jump.
        m_poweUpButtonTransform->SetLocalScale(glm::vec3(1.0f + PulseGrowth * std::sin(angle)));
    };
    m_powerUpPulseTween =
        Engine::Tweens::Value(m_poweUpButtonTransform, 0.0f, std::numbers::pi_v<float>, PulseSeconds, {this, pulse})
            .PingPong();
    m_activated = true;
}

void PowerUpCharger::Disarm() {
    // The tween is cancelled before the scale is restored, or its next step could overwrite the
    // resting size.
    m_powerUpPulseTween.Cancel();
    m_poweUpButtonTransform->SetLocalScale(glm::vec3(1.0f));
    m_activated = false;
}

void PowerUpCharger::TryCreatePowerUp() {
    if (const std::optional<GridCoordinate> cell = FindRandomCell()) {
        // The count is reset only inside this call, so a failed search keeps the charge for
        // another try.
        TryCreatePowerUpAt(cell->x, cell->y);
    } else {
        Log::Error("Can't find random position for powerup spawning");
    }
}

/// Draws from a generator of its own, so that using the charger does not change what the level deals next.
std::optional<GridCoordinate> PowerUpCharger::FindRandomCell() const {
    // Draws may hit the same cell twice, so an empty result means that no fitting cell turned up
    // within the limit, not that the board has none. Fitting cells are empty or hold a matchable
    // block.
    Engine::RandomGenerator chance(Random::FreshSeed());
    for (int draw = 0; draw < MostCellDraws; ++draw) {
        const GridCoordinate cell{chance.Range(0, m_grid->Width()), chance.Range(0, m_grid->Height())};
        const SquareBlock block = m_grid->GetSquareBlock(cell.x, cell.y, false);
        if (block.IsEmpty() || SquareGridBlockChecks::IsMatchable(block.Type)) return cell;
    }
    return std::nullopt;
}

void PowerUpCharger::TryCreatePowerUpAt(int x, int y) {
    if (!m_grid->IsRuleOn(RuleNames::ManualPowerUpActivation)) {
        // The queue drops a block whose id it holds already, so each shot needs its own.
        const SquareBlock shot(x, y, ChoosePowerUpType(), m_grid->GetUniqueSquareBlockId(), 1);
        m_grid->PowerUpHandler()->AddPowerUpToQueue(shot, BlockType::Empty, false);
    }
    m_grid->UpdateAllGridTileVisuals(m_grid->BaseGrid(), false);
    // Has to follow the choice of the type, which reads this count. With manual activation no shot
    // is queued, yet the charge is still used up.
    m_collectedAmount = 0;
    UpdateProgressBar(true);
}

BlockType PowerUpCharger::ChoosePowerUpType() const {
    if (m_grid->IsRuleOn(RuleNames::AllFendlesAreBomb)) return Blocks::SquareCharge;
    // The shot's blocks have already been taken off the count by now, so after exactly three of
    // them a lookup by count would find 0 and no power-up. The first entry stands in for it.
    if (m_grid->IsRuleOn(RuleNames::TetrisUseMatchedPowerUps)) return GetFirstPowerUpType();
    return GetCurrentPowerUp(m_collectedAmount).powerUpType;
}

// Leaves the count and the bar as they are, unlike the shots above.
void PowerUpCharger::CreatePowerUp(const PowerUpThreshold& powerUpToSpawn) {
    UpdatePowerUpVisuals();
    m_grid->PowerUpHandler().As<SquareGridPowerUpHandler>()->SpawnPowerUp(powerUpToSpawn.powerUpType);
    m_grid->UpdateAllGridTileVisuals(m_grid->BaseGrid(), false);
}

// ---- Visuals

void PowerUpCharger::Update() {
    // Each frame covers a share of the remaining way, so the bar slows as it nears its target:
    // 0.02 seconds moves it by a tenth of the gap. The clamp stops a long frame from overshooting;
    // half a second would otherwise give 2.5.
    const float step = Engine::Clamp01(Time::Delta() * BarSpeed);
    m_progressBar->SetFillAmount(std::lerp(m_progressBar->FillAmount(), m_targetVisualCharge, step));
}

void PowerUpCharger::UpdateProgressBar(bool updateImmediately) {
    const PowerUpThreshold reached = GetCurrentPowerUp(m_collectedAmount);
    const PowerUpThreshold next = NextPowerUpThreshold(m_collectedAmount);
    const bool isFull = next.threshold == 0;

    // The bar fills anew between each pair of thresholds, while the icons follow the whole way to
    // the next one. With 3, 6, 9 and a count of 7 the bar stands at 1/3 and the icons get 7/9.
    m_targetVisualCharge =
        isFull ? 1.0f : Share(m_collectedAmount - reached.threshold, next.threshold - reached.threshold);
    if (updateImmediately) m_progressBar->SetFillAmount(m_targetVisualCharge);
    // The new type is stored before the visuals are rebuilt, because PrepareDragShape reads it
    // back through GetCurrentPowerUpType.
    if (std::exchange(m_currentPowerUpType, reached.powerUpType) != reached.powerUpType) UpdatePowerUpVisuals();
    UpdateCustomIcons(isFull ? 1.0f : Share(m_collectedAmount, next.threshold));
}

void PowerUpCharger::UpdatePowerUpVisuals() const {
    if (m_powerUpVisualContainer) {
        Engine::DestroyChildren(*m_powerUpVisualContainer);
        const Ref<SceneObject> view = PrepareDragShape(m_powerUpVisualContainer);
        // The scale is applied to a newly made view each time, so it does not build up over
        // repeated updates.
        if (view) view->SetLocalScale(view->LocalScale() * PowerUpViewScale);
    }
    if (!m_powerUpChargedNotificationTemplate) return;
    const Ref<SceneObject>& parent = m_powerUpVisualContainer ? m_powerUpVisualContainer : m_poweUpButtonTransform;
    Engine::DestroyAfter(Engine::Instantiate(m_powerUpChargedNotificationTemplate, parent), NotificationSeconds);
}

// Gives null when the grid has no template for the current type, so callers must check the result.
Ref<SceneObject> PowerUpCharger::PrepareDragShape(const Ref<SceneObject>& container) const {
    const Ref<Engine::Template> viewTemplate = m_grid->GetBlockTemplate(GetCurrentPowerUpType());
    if (!viewTemplate) return nullptr;

    Ref<SceneObject> view = Engine::Instantiate(viewTemplate, container);
    const Ref<Views::TileView> sorting = Views::TileView::EnsureComponent(*view, Views::SortingLayers::Lifted);
    sorting->SetSortingLayer(Views::SortingLayers::Lifted, false);
    sorting->SetSortingOrder(1);
    return view;
}

int PowerUpCharger::GetChargeState(float charged) {
    if (charged >= 1.0f) return 2;
    return charged >= 0.5f ? 1 : 0;
}

void PowerUpCharger::UpdateCustomIcons(float charged) const {
    // The position in the list is the state it stands for, so a missing icon still advances the
    // counter. Icons beyond the third are always switched off.
    for (int state = 0; const Ref<SceneObject>& icon : m_customPowerUpIcons) {
        if (icon) icon->SetActive(state == GetChargeState(charged));
        ++state;
    }
}

void PowerUpCharger::DimBackground(bool dim) const {
    if (m_shade) m_shade->SetActive(dim);
}

void PowerUpCharger::HideInstantPowerUpVisuals() const {
    // Switches off the parent, so whatever else hangs under it disappears as well.
    if (m_instantPowerUpVisuals) m_instantPowerUpVisuals->Parent()->SetActive(false);
}

}  // namespace Nalvo::PuzzleCore::Grid
