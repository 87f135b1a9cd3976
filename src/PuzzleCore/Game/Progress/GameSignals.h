#pragma once

#include "Puzzle/Utils/Signals.h"

namespace Nalvo::PuzzleCore::Game {

enum class GameStateChange { LoadMeta, LoadCore };
enum class GameStateChangeSource { None, RetryLevelPopup, ExitLevelPopup };

/// A level is to be loaded (`LoadCore`), or has been left (`LoadMeta`).
struct GameStateSignal : ISignal {
    GameStateSignal(Game::GameStateChange change, Game::GameStateChangeSource source)
        : GameStateChange(change), GameStateChangeSource(source) {}

    Game::GameStateChange GameStateChange;
    Game::GameStateChangeSource GameStateChangeSource;
};

/// A level was won. The stored level index has already been raised.
struct LevelCompletedSignal : ISignal {};

}  // namespace Nalvo::PuzzleCore::Game
