/*
 * Runs the launcher from a waiting shot to its release. Chargers enqueue their index, and an idle
 * tick loads the oldest one if nothing is loaded. A task then waits for the drag phase, swaps the
 * player's hand for the launcher and plays its entrance. While it is up, aiming draws the preview;
 * shooting tells the charger to fire first and then plays the animations. Lowering comes last and
 * frees the loaded index, without which the next idle tick would not take another shot.
 */
#include "PuzzleCore/Grid/PowerUps/PowerUpChargerHandler.h"

#include <stdexcept>

#include "Engine/Animation/AnimationPlayer.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/ScopeExit.h"
#include "Engine/Scene/Fields.h"
#include "Engine/Scene/World.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Puzzle/Utils/AnimationEventListener.h"
#include "Puzzle/Utils/Audio/AudioSignals.h"
#include "PuzzleCore/FlierSystem/FlyerTweenController.h"
#include "PuzzleCore/Grid/BoardSignals.h"
#include "PuzzleCore/Grid/PowerUps/PowerUpAreaVisualiser.h"
#include "PuzzleCore/Grid/PowerUps/PowerUpCharger.h"
#include "PuzzleCore/Grid/Tables/BlockTypeToTemplateContainer.h"
#include "PuzzleCore/Rules/RuleNames.h"

namespace Nalvo::PuzzleCore::Grid {

using Puzzle::Utils::AnimationEventListener;

namespace {

constexpr std::string_view ShowClip = "Show";
constexpr std::string_view ShootClip = "Shoot";
constexpr std::string_view HideClip = "Hide";
constexpr std::string_view LooseEvent = "LooseFendle";
constexpr float FlightSeconds = 0.5f;
// Slightly longer than the flight, so the flier reaches its tile before it is destroyed.
constexpr float FlierLifeSeconds = 0.55f;

}  // namespace

void PowerUpChargerHandler::Describe(Engine::Fields& fields) {
    fields.Required("grid", m_grid);
    fields("powerUpChargers", m_powerUpChargers);
    fields.Required("flierTemplates", m_flierTemplates);
    fields.Required("shade", m_shade);
    fields.Required("powerUpVangleAnimation", m_powerUpVangleAnimation);
    fields.Required("vangleFendleImage", m_vangleFendleImage);
    fields.Required("powerUpAreaVisualiser", m_powerUpAreaVisualiser);
    fields.Required("playerHandCanvas", m_playerHandCanvas);
    fields("messageText", m_messageText);
    fields("rowChargeText", m_rowChargeText);
    fields("columnChargeText", m_columnChargeText);
    fields("crossChargeText", m_crossChargeText);
    fields("secondPhaseText", m_secondPhaseText);

    fields.Operation("SetActivePowerUpCharger", &PowerUpChargerHandler::SetActivePowerUpCharger);
}

// Catches missing clips and a missing listener here, since the shooting sequence plays the clips
// by name and uses the listener without checking for either.
void PowerUpChargerHandler::Validate() const {
    for (const std::string_view clip : {ShowClip, ShootClip, HideClip}) {
        if (!m_powerUpVangleAnimation->HasClip(clip)) {
            throw std::invalid_argument(Format("powerUpVangleAnimation needs the clip \"{0}\"", clip));
        }
    }
    if (!m_powerUpVangleAnimation->Owner().GetComponent<AnimationEventListener>()) {
        throw std::invalid_argument("powerUpVangleAnimation needs an AnimationEventListener beside it");
    }
}

void PowerUpChargerHandler::Awake() {
    m_grid->OnGridInitialized += {this, &PowerUpChargerHandler::OnGridInitialized};
    m_grid->OnGridCleared += {this, &PowerUpChargerHandler::Lower};
    m_grid->OnCompletedGameTickAction += {this, &PowerUpChargerHandler::OnGameTickAction};
}

void PowerUpChargerHandler::OnGridInitialized() {
    m_shade->SetActive(false);
    if (m_messageText) m_messageText->Owner().SetActive(false);
    // Drops only the waiting shots. A loaded one is released by Lower, which runs when the grid is
    // cleared.
    m_instantPowerUpQueue.clear();
}

void PowerUpChargerHandler::OnGameTickAction(GameTickAction tickAction) {
    // One shot is taken per idle tick, in the order of arrival. The test for an active charger
    // keeps a loaded shot from being replaced before it is fired.
    if (tickAction != GameTickAction::Idle || HasActivePowerUpCharger() || m_instantPowerUpQueue.empty()) return;
    const int next = m_instantPowerUpQueue.front();
    m_instantPowerUpQueue.pop_front();
    SetActivePowerUpCharger(next);
}

void PowerUpChargerHandler::Clear() {
    m_activePowerUpCharger = -1;
    m_instantPowerUpQueue.clear();
}

Ref<PowerUpCharger> PowerUpChargerHandler::CurrentPowerUpCharger() const {
    // An index past the end of the list counts as active but yields null here, so callers check
    // the pointer as well.
    const bool isCharger = HasActivePowerUpCharger() && m_activePowerUpCharger < std::ssize(m_powerUpChargers);
    return isCharger ? m_powerUpChargers[static_cast<std::size_t>(m_activePowerUpCharger)] : nullptr;
}

BlockType PowerUpChargerHandler::GetCurrentPowerUpType() const {
    const Ref<PowerUpCharger> charger = CurrentPowerUpCharger();
    return charger ? charger->GetFirstPowerUpType() : BlockType::Invalid;
}

BlockType PowerUpChargerHandler::GetShotType() const {
    return m_grid->IsRuleOn(RuleNames::AllFendlesAreBomb) ? Blocks::SquareCharge : GetCurrentPowerUpType();
}

// ---- Raising

void PowerUpChargerHandler::SetActivePowerUpCharger(int index) {
    m_activePowerUpCharger = index;
    // A negative index just unloads the launcher, without raising it.
    if (!HasActivePowerUpCharger()) return;

    ShowVangleAsync().Forget();
    if (const Ref<PowerUpCharger> charger = CurrentPowerUpCharger()) {
        m_vangleFendleImage->SetSprite(charger->PowerUpSprite());
        // ShowFlier hides this image when the fendle leaves, so it has to be switched on again for
        // each new load.
        m_vangleFendleImage->Owner().SetActive(true);
    }
}

Task<> PowerUpChargerHandler::ShowVangleAsync() {
    co_await EndWith(m_grid->LevelToken());
    // Checks once per frame, and goes on at once if the drag phase has already begun. If the level
    // ends first, the loaded shot and the waiting ones are forgotten and the launcher stays down.
    while (m_grid->CurrentTickAction() != GameTickAction::Drag) {
        co_await NextFrame();
        if (m_grid->CurrentTickAction() != GameTickAction::LevelEnd) continue;
        Clear();
        co_return;
    }
    Signals::Send(DynamicTutorialSignal{TutorialType::Vangle});
    EnableVangle(true);
    co_await PlayAnimationAsync(ShowClip);
}

// Launcher and hand are never both switched on here: one gets the flag, the other its opposite.
// Setting the tip again on each raise replaces the confirmation text that the last aim may have
// left.
void PowerUpChargerHandler::EnableVangle(bool enable) {
    m_vangleActive = enable;
    m_powerUpVangleAnimation->Owner().Parent()->SetActive(enable);
    if (m_messageText) m_messageText->Owner().SetActive(enable);
    m_shade->SetActive(enable);
    m_playerHandCanvas->SetActive(!enable);
    SetTipText(TipFor(GetShotType()));
}

std::string PowerUpChargerHandler::TipFor(BlockType shotType) const {
    switch (shotType) {
        case Blocks::RowCharge: return m_rowChargeText;
        case Blocks::ColumnCharge: return m_columnChargeText;
        case Blocks::SquareCharge: return m_crossChargeText;
        default: return "";
    }
}

void PowerUpChargerHandler::SetTipText(const std::string& tipText) const {
    if (m_messageText) m_messageText->SetText(tipText);
}

// ---- Aiming and shooting

void PowerUpChargerHandler::VisualiseCurrentPowerUpAt(int x, int y, bool enableVangleConfirmation) const {
    // Aiming has no effect until the launcher is up, even if a shot is already loaded.
    if (!m_vangleActive) return;
    if (enableVangleConfirmation) SetTipText(m_secondPhaseText);
    m_powerUpAreaVisualiser->PreviewPowerUpType(x, y, GetShotType());
}

void PowerUpChargerHandler::ActivateCurrentPowerUpAt(int x, int y) {
    const Ref<PowerUpCharger> charger = CurrentPowerUpCharger();
    // The charger acts before the animation starts, so the effect on the board does not hang on
    // the clips or on the flier. For a negative cell the charger is left alone, but the animation
    // still runs and unloads the launcher.
    if (charger && x >= 0 && y >= 0) charger->TryCreatePowerUpAt(x, y);
    ShootAndHideVangleAsync(x, y).Forget();
}

Task<> PowerUpChargerHandler::ShootAndHideVangleAsync(int x, int y) {
    co_await EndWith(m_grid->LevelToken());
    // Stays set through both clips until Lower clears it.
    m_isPlayingAnimation = true;
    PlaySound(AudioClipEvent::VanglePull);
    {
        // The listener is attached only while the shoot clip plays. Leaving this block detaches
        // it, also when the task is cut short, so a later clip cannot launch a second flier
        // through it.
        const auto listener = m_powerUpVangleAnimation->Owner().GetComponent<AnimationEventListener>();
        const Handler<const std::string&> loose(this, [this, x, y](const std::string& name) {
            if (name == LooseEvent) ShowFlier(x, y);
        });
        listener->OnAnimationEvent += loose;
        // Holds its own copies of the listener and the handler, so that exactly the handler added
        // above is removed. The listener is tested because it may be gone by then.
        const Engine::ScopeExit stopListening([listener, loose] {
            if (listener) listener->OnAnimationEvent -= loose;
        });
        co_await PlayAnimationAsync(ShootClip);
    }
    PlaySound(AudioClipEvent::VangleRelease);
    co_await PlayAnimationAsync(HideClip);
    Lower();
}

Task<> PowerUpChargerHandler::PlayAnimationAsync(std::string_view animationName) {
    m_powerUpVangleAnimation->Play(animationName);
    while (m_powerUpVangleAnimation->IsPlaying()) co_await NextFrame();
}

void PowerUpChargerHandler::ShowFlier(int x, int y) const {
    const Ref<ITile> tile = m_grid->GetTile(x, y);
    // Without a tile to fly to, as for a shot at nothing, the fendle stays on the launcher.
    if (!tile) return;

    const Ref<Engine::SceneObject> fendle = &m_vangleFendleImage->Owner();
    fendle->SetActive(false);
    // Uses the loaded charger's own type, not the shot type, so a fendle keeps its look in flight
    // even where the rules turn its effect into the square one.
    const Ref<Engine::Template> flierTemplate = m_flierTemplates->GetTemplate(GetCurrentPowerUpType());
    if (!flierTemplate) return;

    const Ref<Engine::SceneObject> flier = Engine::InstantiateAt(flierTemplate, fendle->Position());
    if (const auto flight = flier->GetComponent<FlierSystem::FlyerTweenController>()) {
        // The hidden image serves as the starting point, and being inactive does not take away its
        // position.
        flight->SetupFlyer(fendle, tile->Self(), FlightSeconds);
        flight->TweenFlyer({});
    }
    Engine::DestroyAfter(flier, FlierLifeSeconds);
}

void PowerUpChargerHandler::Lower() {
    m_powerUpAreaVisualiser->ClearPreviewContainer();
    EnableVangle(false);
    m_isPlayingAnimation = false;
    // Reset last, because EnableVangle still looks up the loaded shot for its tip text.
    m_activePowerUpCharger = -1;
}

}  // namespace Nalvo::PuzzleCore::Grid
