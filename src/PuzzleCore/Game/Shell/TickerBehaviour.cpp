#include "PuzzleCore/Game/Shell/TickerBehaviour.h"

#include "Engine/Core/Errors.h"

namespace Nalvo::PuzzleCore::Game {

void TickerBehaviour::Update() {
    // By index, since an action may change the list.
    for (std::size_t index = 0; index < OnTick.size(); ++index) Engine::RunGuarded(OnTick[index]);
}

}  // namespace Nalvo::PuzzleCore::Game
