/*
 * Raises the error for following a dead handle, and fetches the lifetime that handles and handlers
 * watch.
 */
#include "Engine/Core/Ref.h"

#include <stdexcept>

#include "Engine/Core/Errors.h"
#include "Engine/Core/Format.h"

namespace Nalvo::Engine::Detail {

void ThrowDeadRef(const std::type_info& pointerType, bool wasSet) {
    throw std::logic_error(Format("Followed a handle to a {0} that {1}", NameOfType(pointerType),
                                  wasSet ? "has been destroyed" : "was never set"));
}

Lifetime LifetimeOf(const Object* object) {
    // A `Ref` deals with a null target itself, so from there null means that the pointer led to no
    // Object.
    if (!object) throw std::logic_error("A handle or a handler can only point to an Engine::Object");
    return object->GetLifetime();
}

}  // namespace Nalvo::Engine::Detail
