/*
 * BeginFrame hands the member list to the platform's PollEvents, and WasPressed searches that same
 * list, so its answers hold until the next BeginFrame.
 */
#include "Engine/Input/Input.h"

#include <algorithm>

#include "Engine/Platform/Platform.h"

namespace Nalvo::Engine {

bool Input::WasPressed(Key key) const {
    return std::ranges::any_of(m_events, [key](const PlatformEvent& event) {
        const auto* const input = std::get_if<KeyInput>(&event);
        return input && input->Code == key && input->IsDown && !input->IsRepeat;
    });
}

void Input::BeginFrame() {
    Platform::Current().PollEvents(m_events);
}

}  // namespace Nalvo::Engine
