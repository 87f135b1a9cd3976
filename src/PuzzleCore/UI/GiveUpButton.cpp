/*
 * Offers the operation "GiveUp", which only sends the signal to load the meta screen; the
 * component keeps no state.
 */
#include "PuzzleCore/UI/GiveUpButton.h"

#include "Engine/Scene/Fields.h"
#include "PuzzleCore/Game/Progress/GameSignals.h"

namespace Nalvo::PuzzleCore::UI {

void GiveUpButton::GiveUp() {
    Signals::Send(Game::GameStateSignal{Game::GameStateChange::LoadMeta, Game::GameStateChangeSource::None});
}

void GiveUpButton::Describe(Engine::Fields& fields) {
    fields.Operation("GiveUp", &GiveUpButton::GiveUp);
}

}  // namespace Nalvo::PuzzleCore::UI
