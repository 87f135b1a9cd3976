/*
 * Spawns the activation effect where the bonus stood and removes it once the board comes to rest.
 * The public call starts a task and returns without waiting for it. A handler on the grid's tick
 * event records the last action, and the task checks that record once per frame, first for a
 * cascade and then for idle.
 */
#include "PuzzleCore/Grid/Visualisers/BonusView.h"

#include "Engine/Animation/AnimationPlayer.h"
#include "Engine/Core/ScopeExit.h"
#include "Engine/Scene/Fields.h"
#include "Engine/Scene/Template.h"
#include "Engine/Scene/World.h"
#include "PuzzleCore/Grid/SquareGrid.h"

namespace Nalvo::PuzzleCore::Grid {

void BonusView::Describe(Engine::Fields& fields) {
    fields("activationVfxTemplate", m_activationVfxTemplate);
    fields("activationAnimationName", m_activationAnimationName);
    fields("idleAnimationName", m_idleAnimationName);
}

void BonusView::PlayActivateAnimation(SquareGrid& grid) {
    if (m_activationVfxTemplate) ShowEffectDuringCascade(&grid).Forget();
}

Task<> BonusView::ShowEffectDuringCascade(Ref<SquareGrid> grid) {
    co_await EndWith(grid->LevelToken());

    // By the time the effect shows, this view has left its cell for the pool.
    const glm::vec3 position = Owner().Position();
    // The starting value is neither of the two awaited actions, so the first wait needs a cascade
    // reported after the subscription.
    GameTickAction lastAction = GameTickAction::BlockAction;
    const Handler<GameTickAction> remember(this, [&lastAction](GameTickAction action) { lastAction = action; });
    Ref<Engine::SceneObject> effect;

    grid->OnCompletedGameTickAction += remember;
    // Runs on every way out of the task, including an early end. The handler refers to a local
    // variable, so it must not stay subscribed after the task's frame is gone. The grid is tested
    // because it may have gone first.
    const Engine::ScopeExit cleanUp([&] {
        if (grid) grid->OnCompletedGameTickAction -= remember;
        Engine::Destroy(effect);
    });

    while (lastAction != GameTickAction::Cascade) co_await NextFrame();
    effect = Engine::InstantiateAt(m_activationVfxTemplate, position);
    if (const auto player = effect->GetComponentInChildren<Engine::AnimationPlayer>()) {
        player->Play(m_activationAnimationName);
    }
    while (lastAction != GameTickAction::Idle) co_await NextFrame();
}

}  // namespace Nalvo::PuzzleCore::Grid
