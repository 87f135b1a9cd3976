#pragma once

#include <string_view>

/// The player's switches in the preferences store, by the names that a MuteSignal carries.
namespace Nalvo::Puzzle::Utils::MuteSwitches {

inline constexpr std::string_view Music = "Music";
inline constexpr std::string_view Sfx = "SFX";
inline constexpr std::string_view Haptics = "Haptics";

bool IsMuted(std::string_view muteName);
void SetMuted(std::string_view muteName, bool isMuted);

}  // namespace Nalvo::Puzzle::Utils::MuteSwitches
