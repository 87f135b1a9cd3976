/*
 * Plays vibrations on a motor found through SDL's haptics, which is opened once and then kept.
 */
#include "Engine/Platform/Desktop/RumbleHaptics.h"

#include <utility>

#include "Engine/Core/Numbers.h"

namespace Nalvo::Engine {

HapticsCapabilities RumbleHaptics::Capabilities() {
    const bool hasMotor = Motor() != nullptr;
    return {.IsSupported = hasMotor, .MeetsAdvancedRequirements = hasMotor, .HasAmplitudeModulation = hasMotor};
}

void RumbleHaptics::Stop() {
    // Asks the handle, not Motor(), so that stopping never sets off a search.
    if (m_motor) SDL_HapticRumbleStop(m_motor.get());
}

void RumbleHaptics::Start(const Vibration& vibration) {
    if (Motor()) SDL_HapticRumblePlay(Motor(), vibration.Amplitude, RoundHalfToEven(vibration.Seconds * 1000.0f));
}

SDL_Haptic* RumbleHaptics::Motor() {
    // The search is marked as done before it begins, so a machine without a motor is not searched
    // again.
    if (std::exchange(m_hasLooked, true) || SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return m_motor.get();
    for (int index = 0; !m_motor && index < SDL_NumHaptics(); ++index) {
        m_motor.reset(SDL_HapticOpen(index));
        if (m_motor && SDL_HapticRumbleInit(m_motor.get()) != 0) m_motor.reset();
    }
    return m_motor.get();
}

}  // namespace Nalvo::Engine
