#pragma once

/// Static state that belongs to one run of the game. A static Ref empties by itself; anything else enrols here, so
/// that the next run in the same process starts as fresh as the first.
namespace Nalvo::Engine::Statics {

/// Has `reset` called once, when the current run ends. Asking again for the same function changes nothing.
void ResetAfterRun(void (*reset)());

void ResetAll();

}  // namespace Nalvo::Engine::Statics
