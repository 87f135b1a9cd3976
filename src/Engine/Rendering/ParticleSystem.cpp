/*
 * Emits particles on a timetable and draws each from its age alone. Play sets the timetable,
 * Update removes the expired particles and then emits those that are due, and Draw works out
 * place, size and opacity from the birth time. Validate's limits keep the divisions by lifetime
 * sound and the number of particles bounded.
 */
#include "Engine/Rendering/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Format.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Core/Time.h"
#include "Engine/Rendering/Painter.h"
#include "Engine/Scene/Fields.h"

namespace Nalvo::Engine {

namespace {

constexpr int MostParticles = 1000;

/// Rises from 0 to 1 while `progress` covers `length`.
float Ramp(float progress, float length) {
    // A length of 0 means no ramp at all, not a division by 0.
    return length > 0.0f ? Clamp01(progress / length) : 1.0f;
}

}  // namespace

void ParticleRange::Read(const ContentNode& node) {
    // A single number becomes both ends, so each particle gets that same value.
    const glm::vec2 ends = node.IsNumber() ? glm::vec2(node.Float()) : ReadValue<glm::vec2>(node);
    if (ends.x > ends.y) node.Fail("expected [least, most]");
    *this = {ends.x, ends.y};
}

void ParticleSystem::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields.Required("sprite", m_sprite);
    fields("playOnEnable", m_playOnEnable);
    fields("delay", m_delay);
    fields("burst", m_burst);
    fields("rate", m_rate);
    fields("duration", m_duration);
    fields("prewarm", m_prewarm);
    fields("worldSpace", m_worldSpace);
    fields("area", m_area);
    fields("radius", m_radius);
    fields("direction", m_direction);
    fields("speed", m_speed);
    fields("gravity", m_gravity);
    fields("drag", m_drag);
    fields("lifetime", m_lifetime);
    fields("size", m_size);
    fields("endScale", m_endScale);
    fields("rotation", m_rotation);
    fields("spin", m_spin);
    fields("faceDirection", m_faceDirection);
    fields("colors", m_colors);
    fields("fadeIn", m_fadeIn);
    fields("fadeOut", m_fadeOut);
    fields.Operation("Play", &ParticleSystem::Play);
    fields.Operation("Stop", &ParticleSystem::Stop);
}

void ParticleSystem::Validate() const {
    if (m_lifetime.Least <= 0.0f) throw std::invalid_argument("lifetime must be above 0");
    // Lifetimes below a second count as a whole one, which also bounds the rate itself. A burst of
    // 100 and a rate of 300 with lifetimes up to 2 make 700.
    const float mostAlive = static_cast<float>(m_burst) + m_rate * std::max(m_lifetime.Most, 1.0f);
    if (m_burst < 0 || m_rate < 0.0f || mostAlive > MostParticles) {
        throw std::invalid_argument(Format("burst and rate must give from 0 to {0} particles at once", MostParticles));
    }
}

void ParticleSystem::Play() {
    // Room for a full run is made here, to spare the emitting from allocating.
    m_particles.reserve(m_burst + static_cast<std::size_t>(m_rate * m_lifetime.Most) + 2);
    m_startTime = Time::Now() + m_delay;
    // Prewarming dates the first birth back by the longest lifetime: with a start at 10 and
    // lifetimes up to 3, births begin at 7.
    m_nextBirthTime = m_startTime - (m_prewarm ? m_lifetime.Most : 0.0f);
    m_isEmitting = true;
    m_isBurstDue = true;
}

void ParticleSystem::OnEnable() {
    if (m_playOnEnable) Play();
}

void ParticleSystem::OnDisable() {
    Stop();
    m_particles.clear();
}

void ParticleSystem::Update() {
    const double now = Time::Now();
    std::erase_if(m_particles,
                  [now](const Particle& particle) { return now - particle.BirthTime >= particle.Lifetime; });
    if (m_isEmitting && now >= m_startTime) EmitDue();
}

void ParticleSystem::EmitDue() {
    const double now = Time::Now();
    if (std::exchange(m_isBurstDue, false)) {
        for (int count = 0; count < m_burst; ++count) Emit(now);
    }
    // With no steady flow the burst was all, and the interval below would divide by 0.
    if (m_rate <= 0.0f) return Stop();

    const double end = m_duration > 0.0f ? std::min(now, m_startTime + m_duration) : now;
    // After a long pause, births whose particles would be dead by now are skipped, which bounds
    // the catching up.
    m_nextBirthTime = std::max(m_nextBirthTime, now - m_lifetime.Most);
    // Births keep their exact times, whatever the frame rate. At 50 a second, with the next due at
    // 2.00 and now at 2.05, three are born, at 2.00, 2.02 and 2.04.
    for (; m_nextBirthTime <= end; m_nextBirthTime += 1.0 / m_rate) Emit(m_nextBirthTime);
    if (end < now) Stop();
}

void ParticleSystem::Emit(double birthTime) {
    // Picked once, since the start, the velocity and the rotation must agree on it.
    const float direction = Pick(m_direction);
    const glm::vec2 heading(std::cos(glm::radians(direction)), std::sin(glm::radians(direction)));
    const glm::vec2 inArea{m_random.Range(-0.5f, 0.5f), m_random.Range(-0.5f, 0.5f)};
    m_particles.push_back({
        .Space = Owner().WorldTransform(),
        .Start = inArea * m_area + heading * Pick(m_radius),
        .Velocity = heading * Pick(m_speed),
        .BirthTime = birthTime,
        .Lifetime = Pick(m_lifetime),
        .Size = Pick(m_size),
        .Rotation = Pick(m_rotation) + (m_faceDirection ? direction : 0.0f),
        .Spin = Pick(m_spin),
        .Tint = m_colors.empty() ? Colors::White : m_colors[m_random.Range(0, static_cast<int>(m_colors.size()))],
    });
}

Affine ParticleSystem::PlaceOf(const Particle& particle, float age) const {
    // The way covered under drag is the integral of a speed that decays: with a drag of 2, one
    // second counts as 0.43, and no age counts for more than 0.5. Gravity is not slowed.
    const float coasting = m_drag > 0.0f ? -std::expm1(-m_drag * age) / m_drag : age;
    const glm::vec2 position = particle.Start + particle.Velocity * coasting + m_gravity * (0.5f * age * age);
    const float size = particle.Size * glm::mix(1.0f, m_endScale, age / particle.Lifetime);
    return (m_worldSpace ? particle.Space : Owner().WorldTransform()) *
           Affine::From({position, 0.0f}, particle.Rotation + particle.Spin * age, glm::vec2(size));
}

void ParticleSystem::Draw(Painter& painter) const {
    if (m_particles.empty()) return;
    // Makes the sprite 1 wide and keeps its shape, so the particle's size is its width: 200 by 100
    // gives halves of 0.5 and 0.25.
    const glm::vec2 half = m_sprite->Size() / m_sprite->Size().x * 0.5f;
    const Bounds area{-half, half};
    for (const Particle& particle : m_particles) {
        const auto age = static_cast<float>(Time::Now() - particle.BirthTime);
        const float progress = age / particle.Lifetime;
        // Births dated back can be expired already, when their own lifetime is shorter than the
        // longest, and stay listed until the next Update.
        if (progress >= 1.0f) continue;
        // The ramps multiply, so they may overlap. With a fade-out of 0.3, a progress of 0.85
        // gives half the opacity.
        const float opacity = Ramp(progress, m_fadeIn) * Ramp(1.0f - progress, m_fadeOut);
        painter.MoveTo(PlaceOf(particle, age), particle.Tint.Faded(opacity));
        painter.DrawSprite(*m_sprite, area, area, 1.0f / m_sprite->Size().x);
    }
}

}  // namespace Nalvo::Engine
