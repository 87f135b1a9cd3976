/*
 * Stores each mute switch as 1 or 0 in the preferences; a value other than 1 reads as not muted.
 */
#include "Puzzle/Utils/MuteSwitches.h"

#include <string>

#include "Engine/Platform/Platform.h"

namespace Nalvo::Puzzle::Utils::MuteSwitches {

namespace {

std::string KeyOf(std::string_view muteName) {
    // "SFX" becomes MuteSfx, not MuteSFX, while "Music" becomes MuteMusic. Changing a key would
    // orphan the choices already stored.
    return muteName == Sfx ? "MuteSfx" : "Mute" + std::string(muteName);
}

}  // namespace

bool IsMuted(std::string_view muteName) {
    return Engine::Platform::Current().GetPreferences().GetInt(KeyOf(muteName)) == 1;
}

void SetMuted(std::string_view muteName, bool isMuted) {
    Engine::Platform::Current().GetPreferences().SetInt(KeyOf(muteName), isMuted ? 1 : 0);
}

}  // namespace Nalvo::Puzzle::Utils::MuteSwitches
