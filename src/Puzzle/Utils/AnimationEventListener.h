#pragma once

#include <string>

#include "Engine/Core/Event.h"
#include "Engine/Scene/Component.h"

namespace Nalvo::Puzzle::Utils {

/// Relays the named events of animation clips to whichever code is waiting for them.
class AnimationEventListener final : public Engine::Component {
public:
    Event<const std::string&> OnAnimationEvent;

    void Describe(Engine::Fields& fields) override;

    void CallAnimationEvent(const std::string& info) { OnAnimationEvent(info); }
};

}  // namespace Nalvo::Puzzle::Utils
