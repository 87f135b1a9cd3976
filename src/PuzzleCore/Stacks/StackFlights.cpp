/*
 * Moves scene objects to their targets with tweens and cleans up after them. Add and AddNumbered
 * create fliers under one container object, and Fly starts a tween and keeps its handle. The
 * destructor uses those handles and the container to end everything together.
 */
#include "PuzzleCore/Stacks/StackFlights.h"

#include <algorithm>

#include "Engine/Core/Format.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Scene/World.h"
#include "Engine/UI/Text.h"

namespace Nalvo::PuzzleCore::Stacks {

using Engine::SceneObject;

StackFlights::StackFlights(std::string containerName) : m_container(Engine::CreateObject(std::move(containerName))) {}

StackFlights::~StackFlights() {
    if (!m_container) return;
    // The tweens are cancelled before the fliers that they move are destroyed.
    for (const Engine::Tween& tween : m_tweens) tween.Cancel();
    Engine::Destroy(m_container);
}

Ref<SceneObject> StackFlights::Add(const Ref<Engine::Template>& flierTemplate, glm::vec3 position) const {
    if (flierTemplate) return Engine::InstantiateAt(flierTemplate, position, m_container);
    return Engine::CreateObject("Flier", m_container);
}

Ref<SceneObject> StackFlights::AddNumbered(const Ref<Engine::Template>& flierTemplate, glm::vec3 position,
                                           int number) const {
    Ref<SceneObject> flier = Add(flierTemplate, position);
    // A flier without a text is accepted and just shows no number.
    if (const auto label = flier->GetComponentInChildren<Engine::Text>()) label->SetText(Format("{0}", number));
    return flier;
}

Engine::Tween StackFlights::Fly(const Ref<SceneObject>& flier, const Ref<SceneObject>& target, Pace pace,
                                glm::vec3 offset) {
    // The start is fixed here, but the target's position is read at each step. Halfway from 0 to a
    // target at 10 the flier is at 5; if the target has moved to 20, it is at 10.
    const auto move = [flier, target, offset, start = flier->Position()](float progress) {
        if (target) flier->SetPosition(glm::mix(start, target->Position() + offset, Engine::Clamp01(progress)));
    };
    return m_tweens.emplace_back(
        Engine::Tweens::Value(flier, 0.0f, 1.0f, pace.Seconds, {flier.Get(), move}).SetEase(pace.Ease));
}

bool StackFlights::AreUnderWay() const {
    // Finished tweens stay in the list, so its size tells nothing. Before the first Fly the answer
    // is false.
    return std::ranges::any_of(m_tweens, &Engine::Tween::IsRunning);
}

}  // namespace Nalvo::PuzzleCore::Stacks
