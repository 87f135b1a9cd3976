#pragma once

#include <glm/glm.hpp>

#include "Engine/Core/Ref.h"

namespace Nalvo::Engine {

class SceneObject;

/// A finger, or the mouse with its button down.
struct PointerEvent {
    glm::vec2 ScreenPosition{0.0f};  ///< pixels from the bottom left
    Ref<SceneObject> HitObject;      ///< what lies under it now, if anything
    glm::vec3 WorldPosition{0.0f};   ///< where it touches that object
};

/// Lets a component hear of the pointer. A press goes to the object that was hit, or to its nearest ancestor with a
/// handler. That object then gets the drags and the release, wherever they happen.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;

    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}

    /// After a release over the object that was pressed.
    virtual void OnPointerClick(const PointerEvent&) {}

    /// A pointer that is down has come over this object, or has left it.
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}

    /// A drag begins once the pointer is further from the press than the drag threshold.
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
};

}  // namespace Nalvo::Engine
