#pragma once

#include <string_view>

#include "playtest/Finger.h"

namespace Nalvo::Playtest {

/// Plays the level on the board to its end, following its tutorials and buying nothing, and then lets the game settle.
/// The result is "won", "lost" or "stuck".
std::string_view PlayLevel(Session& session, Finger& finger);

/// Taps, drags and presses the back key at random, anywhere on the screen.
void PlayLikeAMonkey(Session& session, Finger& finger, Engine::RandomGenerator& chance, double seconds);

}  // namespace Nalvo::Playtest
