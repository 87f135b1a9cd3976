/*
 * Follows each pointer from press to release and calls the handlers of the objects it touches.
 * Dispatch keeps one press per pointer id and passes it to Begin, Move and End, which probe the
 * position, find the receiver and send the messages. Drag, release and click go to the object
 * first pressed, while enter and exit follow the one under the pointer.
 */
#include "Engine/UI/EventSystem.h"

#include "Engine/Core/ScopeExit.h"
#include "Engine/Input/BoxCollider.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Scene/Fields.h"
#include "Engine/UI/Documents/UIDocument.h"
#include "Engine/UI/HitArea.h"

namespace Nalvo::Engine {

namespace {

std::vector<Ref<IPointerHandler>> RunningHandlers(const SceneObject& object) {
    std::vector<Ref<IPointerHandler>> handlers = object.GetComponents<IPointerHandler>();
    // Leaving out handlers that are not running lets the hit pass on to an ancestor that has one.
    std::erase_if(handlers, [](const Ref<IPointerHandler>& handler) { return !handler.As<Component>()->IsRunning(); });
    return handlers;
}

/// The object that answers for a hit: the one that was hit, or its nearest ancestor with a handler.
Ref<SceneObject> ReceiverOf(const PointerEvent& event) {
    Ref<SceneObject> object = event.HitObject;
    while (object && RunningHandlers(*object).empty()) object = object->Parent();
    return object;
}

void Send(const Ref<SceneObject>& receiver, void (IPointerHandler::*message)(const PointerEvent&),
          const PointerEvent& event) {
    if (!receiver) return;
    // The handlers are gathered anew for each message, so one that stopped during the last message
    // misses this one.
    for (const Ref<IPointerHandler>& handler : RunningHandlers(*receiver)) {
        RunGuarded([&] { (*handler.*message)(event); });
    }
}

}  // namespace

PointerEvent EventSystem::Probe(glm::vec2 screenPosition) {
    // Documents are drawn above the game, so they are asked first, and they need no camera.
    if (const Ref<UIDocument> document = UIDocument::At(screenPosition)) return {screenPosition, &document->Owner()};

    const Ref<Camera> camera = Camera::Main();
    if (!camera) return {screenPosition};

    const glm::vec2 point = camera->ScreenToWorldPoint(screenPosition);
    if (const Ref<HitArea> area = HitArea::At({point, 0.0f})) {
        return {screenPosition, &area->Owner(), {point, area->Owner().Position().z}};
    }
    const std::optional<RaycastHit> hit = Raycast({{point, camera->Owner().Position().z}});
    return hit ? PointerEvent{screenPosition, hit->Object, hit->Point} : PointerEvent{screenPosition};
}

void EventSystem::Describe(Fields& fields) {
    fields("dragThreshold", m_dragThreshold);
}

void EventSystem::Dispatch(const PointerInput& input) {
    m_handlingMouse = input.PointerId == MousePointerId;
    // The flag is cleared on every way out, so outside a dispatch IsHandlingMouse is false.
    const ScopeExit handled([this] { m_handlingMouse = false; });
    const auto press = m_presses.find(input.PointerId);
    if (press != m_presses.end() && input.Phase == PointerPhase::Move) {
        Move(press->second, input.Position);
    } else if (press != m_presses.end()) {
        // A second press of one pointer means that its release was lost.
        const glm::vec2 position = input.Phase == PointerPhase::Up ? input.Position : press->second.Position;
        // The press leaves the map before its handlers run, and End works on its own copy. After a
        // lost release it ends at its last known position, and the new press then begins below.
        End(m_presses.extract(press).mapped(), position);
    }
    if (input.Phase == PointerPhase::Down) Begin(input);
}

void EventSystem::OnDisable() {
    // Another system may have been enabled since, and must stay the current one.
    if (s_current == this) s_current = nullptr;
}

void EventSystem::Begin(const PointerInput& input) {
    const PointerEvent event = Probe(input.Position);
    const Ref<SceneObject> receiver = ReceiverOf(event);
    // A press over nothing is kept too, with empty receivers, so it can still enter objects as it
    // moves.
    m_presses[input.PointerId] = {input.Position, input.Position, receiver, receiver};
    Send(receiver, &IPointerHandler::OnPointerEnter, event);
    Send(receiver, &IPointerHandler::OnPointerDown, event);
}

void EventSystem::Move(Press& press, glm::vec2 position) const {
    if (std::exchange(press.Position, position) == position) return;
    const PointerEvent event = Probe(position);

    if (const Ref<SceneObject> hovered = ReceiverOf(event); hovered != press.Hovered) {
        Send(std::exchange(press.Hovered, hovered), &IPointerHandler::OnPointerExit, event);
        Send(hovered, &IPointerHandler::OnPointerEnter, event);
    }
    // With a threshold of 10, a move from (0, 0) to (6, 8) is just enough. The same move then also
    // sends the first OnDrag.
    if (!press.IsDragging && glm::distance(press.Start, position) >= static_cast<float>(m_dragThreshold)) {
        press.IsDragging = true;
        Send(press.Pressed, &IPointerHandler::OnBeginDrag, event);
    }
    if (press.IsDragging) Send(press.Pressed, &IPointerHandler::OnDrag, event);
}

void EventSystem::End(Press press, glm::vec2 position) const {
    // The release may lie further on than the last move, so this catches up on hovering and
    // dragging first.
    Move(press, position);
    const PointerEvent event = Probe(position);
    const Ref<SceneObject> releasedOver = ReceiverOf(event);

    Send(press.Pressed, &IPointerHandler::OnPointerUp, event);
    // A drag does not rule out a click: releasing over the pressed object sends one, ahead of
    // OnEndDrag.
    if (releasedOver == press.Pressed) Send(press.Pressed, &IPointerHandler::OnPointerClick, event);
    if (press.IsDragging) Send(press.Pressed, &IPointerHandler::OnEndDrag, event);
    Send(press.Hovered, &IPointerHandler::OnPointerExit, event);
}

}  // namespace Nalvo::Engine
