/*
 * Launches a random number of pooled particles from the flier's position, each driven by three
 * tweens: spread, reach and shrink. The end of a reach tween calls Land, which hides the particle
 * and counts it, and the last landing calls the completion handler. Disabling the flier completes
 * the running tweens, so the count still gets there.
 */
#include "Puzzle/Utils/ParticlesFlier.h"

#include <algorithm>
#include <stdexcept>

#include "Engine/Core/Random.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Rendering/TrailRenderer.h"
#include "Engine/Scene/Fields.h"

namespace Nalvo::Puzzle::Utils {

using Engine::Ease;
using Engine::Tween;
using Engine::Tweens;

namespace {

constexpr glm::vec3 Zeroscale{0.0f};
constexpr float TrailSeconds = 0.05f;

float Draw(glm::vec2 range) {
    return Random::Range(range.x, range.y);
}

}  // namespace

void ParticlesFlier::Describe(Engine::Fields& fields) {
    fields("particles", m_particles);
    fields("trails", m_trails);
    fields("pathCurve", m_pathCurve);
    fields("amountRange", m_amountRange);
    fields("scaleRange", m_scaleRange);
    fields("spreadDurationRange", m_spreadDurationRange);
    fields("attractorReachDurationRange", m_attractorReachDurationRange);
    fields("spreadRange", m_spreadRange);
    fields("zOffset", m_zOffset);
}

void ParticlesFlier::Validate() const {
    // Launch pairs a particle with its trail by index, so a shorter trail list would be read past
    // its end.
    if (m_trails.size() != m_particles.size()) throw std::invalid_argument("each particle needs one trail");
}

void ParticlesFlier::StartParticles(glm::vec3 targetPosition, Handler<> onComplete) {
    m_onComplete = std::move(onComplete);
    m_completed = 0;
    // Keeps x and y but takes the target's depth plus the offset; the particles start from this
    // position.
    Owner().SetPosition({glm::vec2(Owner().Position()), targetPosition.z + m_zOffset});

    // The clamp comes before the cast, since converting a negative float to an unsigned type is
    // undefined, and its upper bound keeps Launch inside the list. The cast drops the fraction: a
    // draw of 4.9 launches 4.
    m_amount = static_cast<std::size_t>(std::clamp(Draw(m_amountRange), 0.0f, static_cast<float>(m_particles.size())));
    // Hides the whole pool, as this burst may use fewer particles than the last.
    for (const auto& particle : m_particles) particle->Owner().SetActive(false);
    for (std::size_t index = 0; index < m_amount; ++index) Launch(index, targetPosition);
}

void ParticlesFlier::OnDisable() {
    // The list is emptied before the loop because completing a tween can run Land and then the
    // caller's handler, which may start a new flight and add to m_activeTweens.
    for (const Tween& tween : std::exchange(m_activeTweens, {})) tween.CancelWithCompletion();
}

void ParticlesFlier::Launch(std::size_t index, glm::vec3 targetPosition) {
    const Ref<Engine::SceneObject> particle = &m_particles[index]->Owner();
    const Ref<Engine::TrailRenderer> trail = m_trails[index];
    particle->SetActive(true);
    particle->SetPosition(Owner().Position());
    particle->SetLocalScale(glm::vec3(Draw(m_scaleRange)));
    trail->SetTrailTime(TrailSeconds);

    const glm::vec3 offset{Draw(m_spreadRange[0]), Draw(m_spreadRange[1]), 0.0f};
    const float spreadSeconds = Draw(m_spreadDurationRange);
    const float reachSeconds = Draw(m_attractorReachDurationRange);

    const Tween spread = Tweens::Move(particle, Owner().Position() + offset, spreadSeconds);
    const Tween reach = Tweens::Move(particle, targetPosition, reachSeconds).SetEase(m_pathCurve).After(spread);
    // Lasts as long as the other two together: a spread of 0.3 s and a reach of 0.7 s give 1 s, so
    // the size reaches zero on arrival. InCirc starts slowly, with under 5% of the size gone after
    // 0.3 s.
    const Tween shrink = Tweens::Scale(particle, Zeroscale, spreadSeconds + reachSeconds).SetEase(Ease::InCirc);
    reach.OnComplete({this, [this, index] { Land(index); }});
    shrink.OnComplete({trail.Get(), [trail] { trail->SetTrailTime(0.0f); }});

    // Drops finished tweens, so that the list does not grow with every burst.
    std::erase_if(m_activeTweens, [](const Tween& tween) { return !tween.IsRunning(); });
    m_activeTweens.insert(m_activeTweens.end(), {spread, reach, shrink});
}

void ParticlesFlier::Land(std::size_t index) {
    m_particles[index]->Owner().SetActive(false);
    // Equality holds only at the last landing, so the handler runs once for a burst.
    if (++m_completed == m_amount) m_onComplete();
}

}  // namespace Nalvo::Puzzle::Utils
