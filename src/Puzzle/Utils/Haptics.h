#pragma once

#include "Engine/Core/EnumNames.h"

namespace Nalvo::Puzzle::Utils {

enum class HapticsEffect { Selection, Light, Medium, Heavy, Rigid };
NALVO_ENUM_NAMES(HapticsEffect, Selection, Light, Medium, Heavy, Rigid)

/// The game's vibrations, and the player's switch for them.
namespace Haptics {

void Vibrate(HapticsEffect hapticsEffect);

/// One constant vibration for `duration` seconds.
void VibrateContinuous(float amplitude, float frequency, float duration);

void Stop();

/// The device's own switch: nothing plays while it is off.
bool IsHapticsEnabled();
void SetHapticsEnabled(bool isEnabled);

/// The player's stored choice. Setting it also sets the device's switch.
bool MuteHaptics();
void SetMuteHaptics(bool isMuted);

bool IsHapticsSupported();
bool MeetsAdvancedRequirements();
bool HasAmplitudeModulation();
bool HasFrequencyModulation();

/// Sets the device's switch from the player's choice. Called once the first scene's objects have woken.
void InitializeHaptics();

}  // namespace Haptics

}  // namespace Nalvo::Puzzle::Utils

namespace Nalvo {
using Puzzle::Utils::HapticsEffect;
namespace Haptics = Puzzle::Utils::Haptics;
}  // namespace Nalvo
