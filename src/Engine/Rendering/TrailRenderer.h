#pragma once

#include <vector>

#include "Engine/Rendering/MeshRenderer.h"

namespace Nalvo::Engine {

/// A ribbon along the way that its object has just come, narrowing to nothing. Its sprite lies along it, with the
/// right edge at the object. Switching it off wipes it.
class TrailRenderer final : public Renderer {
public:
    void Describe(Fields& fields) override;

    /// For how many seconds a point of the way stays part of the ribbon.
    void SetTrailTime(float seconds) { m_time = seconds; }

private:
    struct Point {
        glm::vec2 Position;
        double Time;
    };

    void OnDisable() override { m_points.clear(); }

    /// Notes where the object has come to, once everything has moved.
    void Layout() override;

    void Draw(Painter& painter) const override;

    Ref<Sprite> m_sprite;  ///< plain colour without one
    float m_time = 0.2f;
    float m_width = 0.2f;  ///< at the object, in world units

    std::vector<Point> m_points;  ///< oldest first
    mutable Mesh m_ribbon;        ///< kept for its memory
};

}  // namespace Nalvo::Engine
