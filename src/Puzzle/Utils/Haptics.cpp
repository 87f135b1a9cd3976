/*
 * Passes vibrations to the platform's haptics device and links two switches: the device's own, and
 * the player's stored mute, which is its opposite. SetHapticsEnabled changes only the device, so
 * the two can differ until SetMuteHaptics or InitializeHaptics brings them in line.
 */
#include "Puzzle/Utils/Haptics.h"

#include <array>

#include "Engine/Platform/Platform.h"
#include "Puzzle/Utils/MuteSwitches.h"

namespace Nalvo::Puzzle::Utils::Haptics {

namespace {

using enum Engine::HapticPreset;

/// In the order of HapticsEffect.
constexpr std::array EffectToHapticType = {Selection, LightImpact, MediumImpact, HeavyImpact, RigidImpact};

Engine::HapticsDevice& Device() {
    return Engine::Platform::Current().Haptics();
}

}  // namespace

void Vibrate(HapticsEffect hapticsEffect) {
    // The enum value is the index: Medium is 2 and picks MediumImpact. A new effect needs an entry
    // at the same place in the table, or at() throws for a value past its end.
    Device().Play(EffectToHapticType.at(static_cast<std::size_t>(hapticsEffect)));
}

void VibrateContinuous(float amplitude, float frequency, float duration) {
    Device().Play(Engine::Vibration{amplitude, frequency, duration});
}

void Stop() {
    Device().Stop();
}

bool IsHapticsEnabled() {
    return Device().IsEnabled();
}

void SetHapticsEnabled(bool isEnabled) {
    Device().SetEnabled(isEnabled);
}

bool MuteHaptics() {
    return MuteSwitches::IsMuted(MuteSwitches::Haptics);
}

void SetMuteHaptics(bool isMuted) {
    // Muted means disabled, hence the negation. The device is switched at once, and the choice is
    // stored for InitializeHaptics to apply in a later run.
    SetHapticsEnabled(!isMuted);
    MuteSwitches::SetMuted(MuteSwitches::Haptics, isMuted);
}

bool IsHapticsSupported() {
    return Device().Capabilities().IsSupported;
}

bool MeetsAdvancedRequirements() {
    return Device().Capabilities().MeetsAdvancedRequirements;
}

bool HasAmplitudeModulation() {
    return Device().Capabilities().HasAmplitudeModulation;
}

bool HasFrequencyModulation() {
    return Device().Capabilities().HasFrequencyModulation;
}

void InitializeHaptics() {
    SetHapticsEnabled(!MuteHaptics());
}

}  // namespace Nalvo::Puzzle::Utils::Haptics
