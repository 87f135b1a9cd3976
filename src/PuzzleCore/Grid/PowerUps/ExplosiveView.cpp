/*
 * Plays a power-up's animations, shows a preview of its effect over a tile, and sets it off.
 * Activation comes in through the registered tile's event or by a direct call, moves the view into
 * a temporary container along with its explosion, and destroys both together. Previews live in a
 * container of their own, replaced by each new preview and removed with the view. Bomb effects
 * depend on a rule of the grid given to `Setup`, so without that grid the general effects are
 * used.
 */
#include "PuzzleCore/Grid/PowerUps/ExplosiveView.h"

#include "Engine/Animation/AnimationPlayer.h"
#include "Engine/Animation/Skeleton.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/ScopeExit.h"
#include "Engine/Core/Time.h"
#include "Engine/Scene/Fields.h"
#include "Engine/Scene/Template.h"
#include "Engine/Scene/World.h"
#include "PuzzleCore/Grid/Model/SquareGridBlockChecks.h"
#include "PuzzleCore/Grid/PowerUps/SquareGridPowerUpHandler.h"
#include "PuzzleCore/Grid/SquareGrid.h"
#include "PuzzleCore/Grid/Views/TileView.h"
#include "PuzzleCore/Rules/RuleNames.h"

namespace Nalvo::PuzzleCore::Grid {

using Engine::SceneObject;
using Engine::Skeleton;
using Engine::Template;

namespace {

constexpr int BombShapeCount = 3;
constexpr int PreviewSortingOrder = 40;
constexpr float ShortestActivation = 0.2f;

// A row of the right type that has no preview is passed over, so a later row of that type can
// still supply one.
Ref<Template> FindPreviewTemplate(const SquareGrid& grid, BlockType powerUpType) {
    for (const SquareBlockParameters& row : grid.PowerUpParameters()) {
        if (row.GetBlockType() == powerUpType && row.PreviewTemplate()) return row.PreviewTemplate();
    }
    return nullptr;
}

}  // namespace

void ExplosiveView::Describe(Engine::Fields& fields) {
    fields("animation", m_animation);
    fields("skeletonAnimations", m_skeletonAnimations);
    fields("IndicationVFX", m_IndicationVFX);
    fields("activationVFX", m_activationVFX);
    fields("extraVfxTemplates", m_extraVfxTemplates);
    fields("destroyActivationVfxAfterSeconds", m_destroyActivationVfxAfterSeconds);
    fields("playIdleAnimationOnStart", m_playIdleAnimationOnStart);
    fields("playTriggeredAnimationOnStart", m_playTriggeredAnimationOnStart);
}

void ExplosiveView::Awake() {
    Views::TileView::EnsureComponent(Owner(), Views::SortingLayers::PowerUps);
}

void ExplosiveView::Start() {
    // A view that was made to go off has begun to before it starts.
    if (m_isGoingOff) return;

    // If both flags are set, idle wins.
    if (m_playIdleAnimationOnStart) {
        PlayAnimIdle();
    } else if (m_playTriggeredAnimationOnStart) {
        PlayAnimTriggered();
    } else {
        PlayAnimSpawn();
    }
}

void ExplosiveView::OnDestroy() {
    StopPreview();
    if (m_parentTile) m_parentTile->OnBlockActivated() -= {this, &ExplosiveView::OnBlockActivated};
}

void ExplosiveView::Setup(const Ref<IGrid>& squareGrid) {
    m_grid = squareGrid.As<SquareGrid>();
}

void ExplosiveView::RegisterTile(const Ref<ITile>& tile) {
    m_parentTile = tile;
    // Handlers from an earlier view of this tile are dropped, so one activation doesn't set off
    // two views.
    tile->OnBlockActivated().Clear();
    tile->OnBlockActivated() += {this, &ExplosiveView::OnBlockActivated};
}

void ExplosiveView::OnBlockActivated() {
    // The tile's type is read at the moment of activation. A duration of 0 makes the view hide
    // after `ShortestActivation`.
    PlayActivateAndDestroy(m_parentTile->GetBlockType(), 0.0f, 0.0f).Forget();
}

// ---- Effects

void ExplosiveView::PlayPreview(const Ref<ITile>& onTile, BlockType overrideEffectBlockType, bool isValidDropPosition,
                                bool isTutorialActive) {
    // The old preview goes first, so moving to an invalid position still removes it.
    StopPreview();
    if (!m_IndicationVFX || !isValidDropPosition) return;

    m_indicationVfxContainer = CreateContainer("PowerUpPreviewContainer");
    const Ref<SceneObject> effect = Engine::InstantiateAt(ChoosePreview(*onTile, overrideEffectBlockType),
                                                          onTile->Self()->Position(), m_indicationVfxContainer);
    if (const Ref<Views::TileView> view = effect->GetComponent<Views::TileView>()) {
        view->SetSortingLayer(isTutorialActive ? Views::SortingLayers::Lifted : Views::SortingLayers::PowerUps, false);
        view->SetSortingOrder(PreviewSortingOrder);
    }
}

void ExplosiveView::StopPreview() {
    // The field is emptied as the container is handed over, so a later call can't destroy the same
    // container again.
    Engine::Destroy(std::exchange(m_indicationVfxContainer, nullptr));
}

void ExplosiveView::PreviewDropOn(const Ref<ITile>& onTile, BlockType powerUp, bool isValidDropPosition,
                                  bool isTutorialActive) {
    const auto [dropped, combined] = SquareGridPowerUpHandler::TryCombinePowerUps(powerUp, onTile->GetBlockType());
    // A combination takes precedence over the dropped power-up. Should both be `Empty`,
    // `ChoosePreview` goes by the tile's own type.
    PlayPreview(onTile, combined != BlockType::Empty ? combined : dropped, isValidDropPosition, isTutorialActive);
}

// Tries the bomb's shaped preview, then the grid's power-up table, then the view's general
// preview. The table is searched just for an override that is a power-up, not for a type read from
// the tile.
Ref<Template> ExplosiveView::ChoosePreview(const ITile& onTile, BlockType overrideType) const {
    Ref<Template> effect =
        GetIndicationVfxTemplate(overrideType != BlockType::Empty ? overrideType : onTile.GetBlockType());
    const Ref<SquareGrid> grid = onTile.ParentGrid().As<SquareGrid>();
    if (!effect && grid && SquareGridBlockChecks::IsPowerUp(overrideType)) {
        effect = FindPreviewTemplate(*grid, overrideType);
    }
    return effect ? effect : m_IndicationVFX;
}

Task<> ExplosiveView::PlayActivateAndDestroy(BlockType powerUpType, float activationDuration,
                                             float explosionEffectDelay) {
    // Both deadlines are fixed before any waiting, so the explosion's delay counts towards them.
    // With no duration given and 0.5 seconds until destruction, the skeletons hide after 0.2
    // seconds and the container goes after 0.5. If hiding is due later than destruction,
    // destruction waits for it.
    const double hideAt = Time::Now() + (activationDuration > 0.0f ? activationDuration : ShortestActivation);
    const double destroyAt = Time::Now() + m_destroyActivationVfxAfterSeconds;
    const Ref<SceneObject> container = CreateContainer("PowerUpVisualContainer");
    // This runs however the coroutine ends, also after an exception. As the view's object has been
    // moved into the container, it goes too.
    const Engine::ScopeExit cleanUp([&container] { Engine::Destroy(container); });
    // Set before the first wait, so that a `Start` which comes later doesn't replace the
    // activation animation with a spawn or idle one.
    m_isGoingOff = true;

    try {
        Owner().SetParentKeepingPlace(*container);
        PlayAnimActivation();
        co_await DelaySeconds(explosionEffectDelay);
        if (const Ref<Template> explosion = GetActivationVfxTemplate(powerUpType)) {
            Engine::Instantiate(explosion, container);
        }
        while (Time::Now() <= hideAt) co_await NextFrame();
        HideSkeleton();
        while (Time::Now() <= destroyAt) co_await NextFrame();
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
}

Ref<Template> ExplosiveView::GetIndicationVfxTemplate(BlockType powerUpType) const {
    return BombEffect(powerUpType, 0);
}

Ref<Template> ExplosiveView::GetActivationVfxTemplate(BlockType powerUpType) const {
    // Explosions follow the previews in the list, so shape 2 has its preview at index 2 and its
    // explosion at index 5.
    const Ref<Template> shaped = BombEffect(powerUpType, BombShapeCount);
    return shaped ? shaped : m_activationVFX;
}

Ref<Template> ExplosiveView::BombEffect(BlockType powerUpType, int firstIndex) const {
    if (powerUpType != Blocks::Bomb || !m_grid) return nullptr;
    const int shape = m_grid->IntRule(Rules::RuleNames::BombExplosionShape);
    // The size is signed, so a short list gives a limit of zero or less instead of wrapping round.
    // With three templates, the explosion limit is 3 - 3 = 0, and each shape falls back to the
    // general effect.
    if (shape < 0 || shape >= std::ssize(m_extraVfxTemplates) - firstIndex) return nullptr;
    const int index = firstIndex + shape;
    return m_extraVfxTemplates[static_cast<std::size_t>(index)];
}

Ref<SceneObject> ExplosiveView::CreateContainer(std::string name) const {
    Ref<SceneObject> container = Engine::CreateObject(std::move(name));
    container->SetPosition(Owner().Position());
    return container;
}

// ---- Animations

void ExplosiveView::PlayIdleAnimationOnStart() {
    // Each of these two setters clears the other's flag. They have an effect just until `Start`
    // has read the flags.
    m_playIdleAnimationOnStart = true;
    m_playTriggeredAnimationOnStart = false;
}

void ExplosiveView::PlayTriggeredAnimationOnStart() {
    m_playIdleAnimationOnStart = false;
    m_playTriggeredAnimationOnStart = true;
}

void ExplosiveView::PlayAnimSpawn() {
    SetAnimation(0, "Spawn", false);
    // Queued behind the spawn animation, so idling begins when that has played.
    AddAnimation(0, "Idle", true, 0.0f);
}

void ExplosiveView::SetAnimation(int track, std::string_view animationName, bool loop) {
    // A clip player takes the call even when it lacks the clip; the skeletons are not tried
    // instead.
    if (m_animation) {
        if (m_animation->HasClip(animationName)) m_animation->Play(animationName);
        return;
    }
    for (const Ref<Skeleton>& skeleton : Skeletons()) skeleton->SetAnimation(track, animationName, loop);
}

void ExplosiveView::AddAnimation(int track, std::string_view animationName, bool loop, float delay) {
    if (m_animation) {
        if (m_animation->HasClip(animationName)) m_animation->PlayQueued(animationName);
        return;
    }
    for (const Ref<Skeleton>& skeleton : Skeletons()) skeleton->AddAnimation(track, animationName, loop, delay);
}

void ExplosiveView::HideSkeleton() {
    for (const Ref<Skeleton>& skeleton : Skeletons()) skeleton->SetVisible(false);
}

// Drops empty entries on each call and searches the children when none are left, so skeletons
// added after a fruitless search are still found. The result refers to the member list, which the
// next call may change.
const std::vector<Ref<Skeleton>>& ExplosiveView::Skeletons() {
    std::erase(m_skeletonAnimations, nullptr);
    if (m_skeletonAnimations.empty()) m_skeletonAnimations = Owner().GetComponentsInChildren<Skeleton>();
    return m_skeletonAnimations;
}

}  // namespace Nalvo::PuzzleCore::Grid
