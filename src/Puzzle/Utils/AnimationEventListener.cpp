/*
 * Registers the relay as an operation, so that it can be called by name.
 */
#include "Puzzle/Utils/AnimationEventListener.h"

#include "Engine/Scene/Fields.h"

namespace Nalvo::Puzzle::Utils {

void AnimationEventListener::Describe(Engine::Fields& fields) {
    fields.Operation("CallAnimationEvent", &AnimationEventListener::CallAnimationEvent);
}

}  // namespace Nalvo::Puzzle::Utils
