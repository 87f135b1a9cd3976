#pragma once

#include <span>
#include <vector>

#include "Engine/Core/Service.h"
#include "Engine/Platform/PlatformEvent.h"

namespace Nalvo::Engine {

/// What the platform reported at the beginning of this frame.
class Input : public Service<Input> {
public:
    /// In the order in which they happened.
    std::span<const PlatformEvent> Events() const { return m_events; }

    /// Whether a key went down in this frame. A held key's repeats do not count.
    bool WasPressed(Key key) const;

    void BeginFrame();

private:
    std::vector<PlatformEvent> m_events;
};

}  // namespace Nalvo::Engine
