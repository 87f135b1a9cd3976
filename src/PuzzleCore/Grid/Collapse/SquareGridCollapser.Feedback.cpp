/*
 * Plays the sounds, animations, effects and fliers that accompany changes on the board, without
 * changing its blocks. Templates are looked up by block type, and a type without one simply shows
 * nothing. Effects and fliers get their time of destruction as soon as they are made, so no caller
 * has to remove them. A goal flier also holds back the update of its goal until it has arrived.
 */
#include "PuzzleCore/Grid/Collapse/SquareGridCollapser.h"

#include <algorithm>

#include "Engine/Scene/World.h"
#include "Puzzle/Utils/Audio/AudioSignals.h"
#include "PuzzleCore/FlierSystem/FlyerTweenController.h"
#include "PuzzleCore/Grid/Goals/SquareGridGoals.h"
#include "PuzzleCore/Grid/SquareGrid.h"
#include "PuzzleCore/Grid/Tables/BlockTypeToTemplateContainer.h"
#include "PuzzleCore/Grid/Views/BlockerView.h"
#include "PuzzleCore/Grid/Visualisers/BonusView.h"

namespace Nalvo::PuzzleCore::Grid {

using Engine::SceneObject;
using Engine::Template;

namespace {

constexpr float ArrivalEffectSeconds = 1.0f;

/// A flier stays a moment after it has landed, so that its block is there before it goes.
constexpr float FlierLingerSeconds = 0.05f;

// A sound and the block types whose removal calls for it.
struct RemovalSound {
    AudioClipEvent Sound;
    std::vector<BlockType> RemovedTypes;
};

// The rows are built once, on the first call. A type may stand in several rows, and each of them
// sounds: removing a CollectibleDestructibleThree plays both BorrinHit and BorrinHelmetHit.
const std::vector<RemovalSound>& RemovalSounds() {
    using enum BlockType;
    static const std::vector<RemovalSound> Sounds = {
        {AudioClipEvent::WoodenBoxBreak,
         {CollectibleDestructibleDynamicOne, CollectibleDestructibleDynamicTwo, CollectibleDestructibleDynamicThree}},
        {AudioClipEvent::MistRemoved, {Blocks::Mist}},
        {AudioClipEvent::BorrinletHit, {Blocks::Borrinlet}},
        {AudioClipEvent::BorrinHit,
         {CollectibleDestructibleOne, CollectibleDestructibleTwo, CollectibleDestructibleThree}},
        {AudioClipEvent::BorrinHelmetHit, {CollectibleDestructibleThree, CollectibleMultiDestructibleThree}},
        {AudioClipEvent::BorrinKingHitOne, {CollectibleDestructible2X2One}},
        {AudioClipEvent::BorrinKingHitTwo, {CollectibleDestructible2X2Two}},
        {AudioClipEvent::BorrinTowerHit, {Blocks::Tower}},
        {AudioClipEvent::PropellerActivate, {Blocks::Copter}},
        {AudioClipEvent::BorrinBellCollect, {Blocks::Mailbox}},
    };
    return Sounds;
}

Ref<Template> TemplateFor(const Ref<BlockTypeToTemplateContainer>& table, BlockType type) {
    return table ? table->GetTemplate(type) : nullptr;
}

// The parent may be null, as for the copter's flier, which belongs to no tile.
Ref<SceneObject> ShowFor(float seconds, const Ref<Template>& effect, const Ref<SceneObject>& parent) {
    const Ref<SceneObject> shown = Engine::Instantiate(effect, parent);
    Engine::DestroyAfter(shown, seconds);
    return shown;
}

// A flier without a controller does not move, but its timer still removes it.
void Fly(const SceneObject& flier, const Ref<SceneObject>& from, const Ref<SceneObject>& to, float duration) {
    const auto controller = flier.GetComponent<FlierSystem::FlyerTweenController>();
    if (!controller) return;
    controller->SetupFlyer(from, to, duration);
    controller->TweenFlyer({});
}

}  // namespace

void SquareGridCollapser::PlayAudioForRemovedBlocks(const BlockList& removedBlocks) {
    for (const RemovalSound& row : RemovalSounds()) {
        const auto plays = [&row](const SquareBlock& block) {
            return SquareGridHelper::IsBlockOfType(block, row.RemovedTypes);
        };
        // Each row sounds at most once per call, however many blocks match: three mists and a
        // tower make two sounds, not four.
        if (std::ranges::any_of(removedBlocks, plays)) PlaySound(row.Sound);
    }
}

void SquareGridCollapser::PlayRemoveAnimation(const SquareBlock& block, const ITile& tile) const {
    const auto view = tile.Self()->GetComponentInChildren<Views::BlockerView>();
    if (!view) return;
    // The goals have not counted this removal yet.
    if (m_grid->Goals()->CountLeft(block.Type) > 1) {
        // With 2 left before this removal one still remains, so the view is only hit. With 1 left
        // this removal is the last, and the other branch shows it as spent.
        view->PlayAnimation("Hit1", "Idle");
    } else {
        view->PlayAnimation("Spent", "SpentIdle");
    }
}

void SquareGridCollapser::PlayBonusAnimation(const SquareBlock& block) const {
    const Ref<ITile> tile = m_grid->GetTile(block.X, block.Y);
    const auto view = tile ? tile->Self()->GetComponentInChildren<BonusView>() : nullptr;
    if (view) view->PlayActivateAnimation(*m_grid);
}

// Reads the block from the grid, so it has to be called while the block is still there. Later the
// cell would name another type, and the wrong effect or none would show.
void SquareGridCollapser::PlayCollapseAnimation(const Ref<ITile>& onTile) {
    ShowVfx(m_grid->GetSquareBlock(onTile->X(), onTile->Y(), false), onTile);
}

void SquareGridCollapser::ShowVfx(const SquareBlock& block, const Ref<ITile>& tileObject) {
    const Ref<Template> effect = GetCollapseVfx(block);
    // This also skips the goal flier, so a type needs a collapse effect before its goal flier can
    // appear.
    if (!effect) return;
    ShowFor(m_collapseBlockVfxDestroyTime, effect, tileObject->Self());
    ShowGoalFlier(block, tileObject).Forget();
}

// Block and tile are taken by value, because the task is not awaited and outlives the call that
// started it.
Task<> SquareGridCollapser::ShowGoalFlier(SquareBlock block, Ref<ITile> tileObject) {
    const Ref<SquareGridGoals> goals = m_grid->Goals().As<SquareGridGoals>();
    const Ref<Template> flier = GetGoalFlierVfx(block);
    // Leaves before the goal is paused, so an early end needs no matching release.
    if (!flier || goals->CountLeft(block.Type) == 0) co_return;

    const Ref<SceneObject> label = &goals->GetGoalLabel(block.Type)->Owner();
    // Held for the length of the flight and released below, so that the goal does not run ahead of
    // the flier on screen.
    goals->PauseUpdate(block.Type, true);
    Fly(*ShowFor(m_collapseBlockVfxDestroyTime, flier, tileObject->Self()), tileObject->Self(), label,
        m_collapseBlockVfxDestroyTime);
    co_await DelaySeconds(m_collapseBlockVfxDestroyTime);

    // The entry for Empty in the goal flier table serves as the arrival effect for every block
    // type.
    const Ref<Template> arrival = TemplateFor(m_goalFlierTemplates, BlockType::Empty);
    // The label was fetched before the wait, so it is checked again here before anything is
    // attached to it.
    if (arrival && label) ShowFor(ArrivalEffectSeconds, arrival, label);
    goals->PauseUpdate(block.Type, false);
}

// The result tells the spawn and strike tasks whether there is a flight to wait for. A missing
// template, or a cell without a tile at either end, gives false.
bool SquareGridCollapser::ShowFlierBetween(const SquareBlock& source, const SquareBlock& target, float duration) const {
    const Ref<Template> flier = TemplateFor(m_extraVfx, source.Type);
    const Ref<ITile> from = m_grid->GetTile(source.X, source.Y);
    const Ref<ITile> to = m_grid->GetTile(target.X, target.Y);
    if (!flier || !from || !to) return false;

    // A flight of 0.4 seconds has its flier destroyed after 0.45.
    Fly(*ShowFor(duration + FlierLingerSeconds, flier, from->Self()), from->Self(), to->Self(), duration);
    return true;
}

void SquareGridCollapser::ShowCopterFlier(const SquareBlock& copter, const GridRect& line, float duration) const {
    const Ref<Template> flier = TemplateFor(m_extraVfx, copter.Type);
    if (!flier) return;
    const auto objectAt = [this](GridCoordinate cell) { return m_grid->GetTile(cell.x, cell.y)->Self(); };
    // Flies from the bottom left end to the top right whichever way the copter faces, so west
    // looks the same as east.
    Fly(*ShowFor(duration, flier, nullptr), objectAt(line.bottomLeft), objectAt(line.topRight), duration);
}

Ref<Template> SquareGridCollapser::GetCollapseVfx(const SquareBlock& block) const {
    return TemplateFor(m_collapseVfxTemplates, block.Type);
}

Ref<Template> SquareGridCollapser::GetGoalFlierVfx(const SquareBlock& block) const {
    return TemplateFor(m_goalFlierTemplates, block.Type);
}

}  // namespace Nalvo::PuzzleCore::Grid
