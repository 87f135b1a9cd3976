#pragma once

#include <map>

#include "Engine/Input/IPointerHandler.h"
#include "Engine/Platform/PlatformEvent.h"
#include "Engine/Scene/Component.h"

namespace Nalvo::Engine {

/// Turns the platform's pointers into calls on pointer handlers. Hit areas come before colliders. A game has one;
/// without it nothing can be pressed.
class EventSystem final : public Component {
public:
    /// The one that is running, if any.
    static Ref<EventSystem> Current() { return s_current; }

    /// Whether the pointer whose press, drag or release is being handed out is the mouse, which hides nothing under it,
    /// rather than a finger.
    static bool IsHandlingMouse() { return s_current && s_current->m_handlingMouse; }

    /// What a pointer at this pixel would touch.
    static PointerEvent Probe(glm::vec2 screenPosition);

    /// How many pixels a pointer must move from its press before it drags.
    int DragThreshold() const { return m_dragThreshold; }
    void SetDragThreshold(int pixels) { m_dragThreshold = pixels; }

    void Describe(Fields& fields) override;

    void Dispatch(const PointerInput& input);

private:
    /// A pointer that is down.
    struct Press {
        glm::vec2 Start;
        glm::vec2 Position;
        Ref<SceneObject> Pressed;
        Ref<SceneObject> Hovered;
        bool IsDragging = false;
    };

    void OnEnable() override { s_current = this; }
    void OnDisable() override;

    void Begin(const PointerInput& input);
    void Move(Press& press, glm::vec2 position) const;
    void End(Press press, glm::vec2 position) const;

    static inline Ref<EventSystem> s_current;

    int m_dragThreshold = 10;
    std::map<int, Press> m_presses;  ///< by pointer id
    bool m_handlingMouse = false;
};

}  // namespace Nalvo::Engine
