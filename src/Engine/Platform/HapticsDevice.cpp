/*
 * Turns presets into vibrations, and passes them on to the device's own `Start` only while the
 * switch is on.
 */
#include "Engine/Platform/HapticsDevice.h"

#include "Engine/Core/Numbers.h"

namespace Nalvo::Engine {

Vibration Vibration::Of(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Selection: return {0.2f, 0.9f, 0.02f};
        case HapticPreset::LightImpact: return {0.35f, 0.6f, 0.04f};
        case HapticPreset::MediumImpact: return {0.6f, 0.45f, 0.07f};
        case HapticPreset::HeavyImpact: return {1.0f, 0.2f, 0.12f};
        case HapticPreset::RigidImpact: return {0.9f, 1.0f, 0.035f};
    }
    return {};
}

void HapticsDevice::SetEnabled(bool isEnabled) {
    // Only the change from on to off stops the motor; switching off again does nothing.
    if (m_isEnabled && !isEnabled) Stop();
    m_isEnabled = isEnabled;
}

void HapticsDevice::Play(const Vibration& vibration) {
    // Written as a negation so that a NaN length is refused along with zero and negative ones.
    if (!m_isEnabled || !(vibration.Seconds > 0.0f)) return;
    Start({Clamp01(vibration.Amplitude), Clamp01(vibration.Frequency), vibration.Seconds});
}

}  // namespace Nalvo::Engine
