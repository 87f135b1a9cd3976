#pragma once

#include <optional>
#include <span>

#include "Engine/Core/Geometry.h"
#include "Engine/Scene/Component.h"

namespace Nalvo::PuzzleCore::Tutorials {

/// The rectangle of a piece of interface in the world.
Engine::Bounds WorldBoundsOf(const Engine::SceneObject& object);

/// A prompt's speech bubble. Where it is authored is where it would like to stand; where it would cover something
/// that its step lifts or asks the player to touch, or the rest of the board, it moves straight up or down to the
/// nearest place that covers none of it, within the room that it is given. Where there is no such place, it takes the
/// one that covers least of what its step is about, and then least of the rest.
class TutorialBubble final : public Engine::Component {
public:
    /// Between the bubble and what it keeps clear of, in the units of its parent.
    static constexpr float Margin = 16.0f;

    void Describe(Engine::Fields& fields) override;

    /// Places it, from its authored place, clear of these parts of the world and within `room`, and clear of the
    /// others as well where it can be.
    void KeepClearOf(std::span<const Engine::Bounds> keptClear, const Engine::Bounds& room,
                     std::span<const Engine::Bounds> ratherClear = {});

private:
    void Awake() override;

    std::optional<glm::vec2> m_authoredPosition;
};

}  // namespace Nalvo::PuzzleCore::Tutorials
