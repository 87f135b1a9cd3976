/*
 * Passes a quit request on to the platform, except while the mock player is pressing buttons, so
 * that an automated run does not end itself.
 */
#include "PuzzleCore/Game/Shell/QuitBehaviour.h"

#include "Engine/Platform/Platform.h"
#include "Engine/Scene/Fields.h"
#include "Puzzle/MockUtils/MockPlayer.h"

namespace Nalvo::PuzzleCore::Game {

void QuitBehaviour::Quit() {
    if (!Puzzle::MockUtils::MockPlayer::IsPressingButtons()) Engine::Platform::Current().RequestQuit();
}

void QuitBehaviour::Describe(Engine::Fields& fields) {
    fields.Operation("Quit", &QuitBehaviour::Quit);
}

}  // namespace Nalvo::PuzzleCore::Game
