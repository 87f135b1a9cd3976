#pragma once

#include <string_view>

#include "playtest/Finger.h"

namespace Nalvo::Playtest {

/// How a level ended under `PlayLevel`.
struct LevelEnd {
    std::string_view Result;  ///< "won", "lost" or "stuck"
    int UndonePercent = 0;    ///< of the goal that got furthest, the share left at the end; 0 for a win
};

/// Plays the level on the board to its end, following its tutorials and buying nothing, and then lets the game settle.
/// With `dealOnly` it makes no move of its own beyond what the tutorials ask, and presses Deal each time.
LevelEnd PlayLevel(Session& session, Finger& finger, bool dealOnly = false);

/// Makes the move that the tutorial on screen asks for: its gesture, or where it teaches none, one move of the player's
/// own choosing. False when no tutorial is running, or no move can be made.
bool FollowTutorialStep(Session& session, Finger& finger);

/// Does one thing at random, and then waits a moment: mostly a tap or a drag anywhere on the screen, now and then the
/// back key, the reload key, a new size of the screen, or a pause of the app.
void MonkeyAround(Session& session, Finger& finger, Engine::RandomGenerator& chance);

/// Whether the board is still at work on the last move, so that quitting now would leave it halfway.
bool IsInMidCascade(const Session& session);

}  // namespace Nalvo::Playtest
