/*
 * Turns clears and power-up activations on the board into vibrations, and keeps the device's
 * haptics switched in line with the player's mute setting. Enabling it subscribes to the grid's
 * initialisation; the first one after that swaps this subscription for those to the collapser and
 * the power-up handler, which drive the effects from then on. Disabling undoes whichever of these
 * are in place.
 */
#include "PuzzleCore/Grid/SquareGridHapticFeedback.h"

#include "Engine/Scene/Fields.h"
#include "Puzzle/Utils/MuteSwitches.h"
#include "PuzzleCore/Grid/ISquareGridCollapser.h"
#include "PuzzleCore/Grid/Model/SquareGridBlockChecks.h"
#include "PuzzleCore/Grid/SquareGrid.h"

namespace Nalvo::PuzzleCore::Grid {

using Feedback = SquareGridHapticFeedback;

bool SquareGridHapticFeedback::MuteHaptics() {
    return Haptics::MuteHaptics();
}

void SquareGridHapticFeedback::SetMuteHaptics(bool isMuted) {
    Puzzle::Utils::MuteSwitches::SetMuted(MuteSignal::Haptics, isMuted);
}

void SquareGridHapticFeedback::UpdateHapticsState() {
    // Support, the advanced requirements and an unmuted setting must all hold; one failing
    // switches haptics off.
    Haptics::SetHapticsEnabled(Haptics::IsHapticsSupported() && Haptics::MeetsAdvancedRequirements() && !MuteHaptics());
}

void SquareGridHapticFeedback::OnMuteSignal(const MuteSignal& data) {
    if (data.MuteName != MuteSignal::Haptics) return;
    // The signal names a switch but its new state is not read, so each one flips the setting:
    // muted becomes unmuted, and the next signal mutes it again. The flip must precede the update,
    // which reads the setting back.
    SetMuteHaptics(!MuteHaptics());
    UpdateHapticsState();
}

void SquareGridHapticFeedback::Describe(Engine::Fields& fields) {
    fields.Required("grid", m_grid);
    fields("dragMatchEffect", m_dragMatchEffect);
    fields("cascadeMatchEffect", m_cascadeMatchEffect);
    fields("bombPowerUpActivationEffect", m_bombPowerUpActivationEffect);
    fields("rocketPowerUpActivationEffect", m_rocketPowerUpActivationEffect);
    fields("rocketPowerUpEffectAmplitude", m_rocketPowerUpEffectAmplitude);
    fields("rocketPowerUpEffectFrequency", m_rocketPowerUpEffectFrequency);
    fields("rocketPowerUpEffectDuration", m_rocketPowerUpEffectDuration);
}

void SquareGridHapticFeedback::OnEnable() {
    UpdateHapticsState();
    m_grid->OnGridInitialized += {this, &Feedback::OnGridInitialized};
    Signals::Connect<MuteSignal>(&OnMuteSignal);
}

void SquareGridHapticFeedback::OnDisable() {
    Signals::Disconnect<MuteSignal>(&OnMuteSignal);
    // The mute signal doesn't depend on the grid, so it is disconnected before this early return.
    if (!m_grid) return;

    m_grid->OnGridInitialized -= {this, &Feedback::OnGridInitialized};
    if (const auto& collapser = m_grid->Collapser())
        collapser->OnTilesCollapsed() -= {this, &Feedback::OnTilesCollapsed};
    // The handler is empty if no level was ever loaded, and then there is nothing to detach from.
    if (const auto powerUps = m_grid->PowerUpHandler()) {
        powerUps->OnPowerUpActivation() -= {this, &Feedback::OnPowerUpActivation};
    }
}

/// The power-up handler exists from the first level on, and lives as long as the board.
void SquareGridHapticFeedback::OnGridInitialized() {
    // The grid raises this event after every load. Without this removal each reload would
    // subscribe again, and by the third level one clear would vibrate three times.
    m_grid->OnGridInitialized -= {this, &Feedback::OnGridInitialized};
    m_grid->Collapser()->OnTilesCollapsed() += {this, &Feedback::OnTilesCollapsed};
    m_grid->PowerUpHandler()->OnPowerUpActivation() += {this, &Feedback::OnPowerUpActivation};
}

void SquareGridHapticFeedback::OnTilesCollapsed(const CollapsedTilesInfo& collapsedTilesInfo) const {
    // One vibration answers the whole collapse, however many tiles it took.
    Haptics::Vibrate(collapsedTilesInfo.PlayerInteraction ? m_dragMatchEffect : m_cascadeMatchEffect);
}

void SquareGridHapticFeedback::OnPowerUpActivation(BlockType powerUpType) const {
    using namespace Blocks;
    using SquareGridBlockChecks::IsOneOf;

    // Types that clear in lines get a first impact and then a continuous rumble. A type in neither
    // list stays silent, so a new power-up must be added to one of them to be felt.
    if (IsOneOf(powerUpType, HorizontalRocket, VerticalRocket, Cross, ThreeRows, ThreeColumns)) {
        Haptics::Vibrate(m_rocketPowerUpActivationEffect);
        Haptics::VibrateContinuous(m_rocketPowerUpEffectAmplitude, m_rocketPowerUpEffectFrequency,
                                   m_rocketPowerUpEffectDuration);
    } else if (IsOneOf(powerUpType, Bomb, BigCross, BigBomb, ColorBomb)) {
        Haptics::Vibrate(m_bombPowerUpActivationEffect);
    }
}

}  // namespace Nalvo::PuzzleCore::Grid
