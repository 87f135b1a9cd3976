#pragma once

#include "Engine/Platform/HapticsDevice.h"
#include "Engine/Platform/SdlHandles.h"

namespace Nalvo::Engine {

/// The machine's first motor that can rumble, looked for when it is first needed.
class RumbleHaptics final : public HapticsDevice {
public:
    HapticsCapabilities Capabilities() override;
    void Stop() override;

private:
    void Start(const Vibration& vibration) override;

    /// Null where there is none.
    SDL_Haptic* Motor();

    Sdl::Handle<SDL_Haptic, SDL_HapticClose> m_motor;
    bool m_hasLooked = false;
};

}  // namespace Nalvo::Engine
