#include "PuzzleCore/Game/Shell/QuitBehaviour.h"

#include "Engine/Platform/Platform.h"
#include "Engine/Scene/Fields.h"

namespace Nalvo::PuzzleCore::Game {

void QuitBehaviour::Quit() {
    Engine::Platform::Current().RequestQuit();
}

void QuitBehaviour::Describe(Engine::Fields& fields) {
    fields.Operation("Quit", &QuitBehaviour::Quit);
}

}  // namespace Nalvo::PuzzleCore::Game
