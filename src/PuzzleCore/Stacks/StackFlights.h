#pragma once

#include <string>
#include <vector>

#include "Engine/Animation/Tween.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Scene/Template.h"

namespace Nalvo::PuzzleCore::Stacks {

/// The fliers of one animation, under a container of their own. They go when it does, however the animation ends.
class StackFlights {
public:
    struct Pace {
        Engine::Ease Ease = Engine::Ease::Linear;
        float Seconds = 0.0f;
    };

    explicit StackFlights(std::string containerName);
    StackFlights(const StackFlights&) = delete;
    StackFlights& operator=(const StackFlights&) = delete;
    ~StackFlights();

    /// Without a template the flier is invisible, and takes its time all the same.
    Ref<Engine::SceneObject> Add(const Ref<Engine::Template>& flierTemplate, glm::vec3 position) const;
    Ref<Engine::SceneObject> AddNumbered(const Ref<Engine::Template>& flierTemplate, glm::vec3 position,
                                         int number) const;

    /// Sends a flier to `offset` from a target, which it follows if that moves.
    Engine::Tween Fly(const Ref<Engine::SceneObject>& flier, const Ref<Engine::SceneObject>& target, Pace pace,
                      glm::vec3 offset = glm::vec3(0.0f));

    bool AreUnderWay() const;

private:
    Ref<Engine::SceneObject> m_container;
    std::vector<Engine::Tween> m_tweens;
};

}  // namespace Nalvo::PuzzleCore::Stacks
