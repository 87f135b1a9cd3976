#include "Puzzle/Utils/BackButtonBehaviour.h"

#include "Engine/Input/Input.h"
#include "Nimbrel/DialogView.h"
#include "Puzzle/Utils/AppSignals.h"

namespace Nalvo::Puzzle::Utils {

void BackButtonBehaviour::Update() {
    // A dialog of the services lies over the whole game, and answers the key itself.
    if (Nimbrel::DialogView::Current()) return;
    if (Engine::Input::Current().WasPressed(Engine::Key::Escape)) Signals::Send(BackButtonPressedSignal{});
}

}  // namespace Nalvo::Puzzle::Utils
