#pragma once

#include <vector>

#include "Engine/Core/Random.h"
#include "Engine/Rendering/Renderer.h"

namespace Nalvo::Engine {

class ContentNode;

/// A value that each particle draws for itself. Authored as one number, or as [least, most].
struct ParticleRange {
    float Least = 0.0f;
    float Most = 0.0f;

    void Read(const ContentNode& node);
};

/// Throws out short-lived sprites: all at once, or steadily. Lengths are in its object's units and angles in degrees,
/// anticlockwise from the right. Its chances are its own, so effects never change the course of a game.
class ParticleSystem final : public Renderer {
public:
    void Describe(Fields& fields) override;
    void Validate() const override;

    /// Starts over with its delay and its burst. Particles under way fly on.
    void Play();

    /// Throws no more.
    void Stop() { m_isEmitting = false; }

    int ParticleCount() const { return static_cast<int>(m_particles.size()); }

private:
    /// What is settled at birth. The rest follows from the particle's age, so nothing is simulated until it is drawn.
    struct Particle {
        Affine Space;  ///< where the emitter stood
        glm::vec2 Start;
        glm::vec2 Velocity;
        double BirthTime;
        float Lifetime;
        float Size;
        float Rotation;
        float Spin;
        Color Tint;
    };

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Draw(Painter& painter) const override;

    void EmitDue();
    void Emit(double birthTime);
    float Pick(const ParticleRange& range) { return m_random.Range(range.Least, range.Most); }
    Affine PlaceOf(const Particle& particle, float age) const;

    Ref<Sprite> m_sprite;
    bool m_playOnEnable = true;
    float m_delay = 0.0f;
    int m_burst = 0;           ///< particles thrown at the start
    float m_rate = 0.0f;       ///< particles a second after that
    float m_duration = 0.0f;   ///< of the steady flow; 0 is for ever
    bool m_prewarm = false;    ///< starts as if it had been running for long
    bool m_worldSpace = true;  ///< particles stay behind when the emitter moves

    glm::vec2 m_area{0.0f};  ///< the box round the emitter in which they are born
    ParticleRange m_radius;  ///< how far along their direction they are born
    ParticleRange m_direction{0.0f, 360.0f};
    ParticleRange m_speed{1.0f, 1.0f};
    glm::vec2 m_gravity{0.0f};
    float m_drag = 0.0f;  ///< the starting speed dies away at this rate a second

    ParticleRange m_lifetime{1.0f, 1.0f};
    ParticleRange m_size{0.2f, 0.2f};  ///< the sprite's width
    float m_endScale = 1.0f;
    ParticleRange m_rotation;
    ParticleRange m_spin;
    bool m_faceDirection = false;  ///< adds the direction to the rotation
    std::vector<Color> m_colors;   ///< each particle takes one
    float m_fadeIn = 0.0f;         ///< shares of the lifetime
    float m_fadeOut = 0.3f;

    RandomGenerator m_random{InstanceId()};
    std::vector<Particle> m_particles;
    double m_startTime = 0.0;
    double m_nextBirthTime = 0.0;
    bool m_isEmitting = false;
    bool m_isBurstDue = false;
};

}  // namespace Nalvo::Engine
