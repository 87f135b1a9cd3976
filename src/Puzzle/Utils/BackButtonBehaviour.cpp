#include "Puzzle/Utils/BackButtonBehaviour.h"

#include "Engine/Input/Input.h"
#include "Puzzle/Utils/AppSignals.h"

namespace Nalvo::Puzzle::Utils {

void BackButtonBehaviour::Update() {
    if (Engine::Input::Current().WasPressed(Engine::Key::Escape)) Signals::Send(BackButtonPressedSignal{});
}

}  // namespace Nalvo::Puzzle::Utils
