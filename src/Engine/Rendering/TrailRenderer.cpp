/*
 * Layout gathers the object's positions in m_points and drops old ones from the front; Draw turns
 * what is left into a ribbon with two vertices for each point.
 */
#include "Engine/Rendering/TrailRenderer.h"

#include "Engine/Core/Numbers.h"
#include "Engine/Core/Time.h"
#include "Engine/Rendering/Painter.h"
#include "Engine/Scene/Fields.h"

namespace Nalvo::Engine {

namespace {

constexpr float ShortestStep = 0.01f;
constexpr std::size_t MostPoints = 256;

}  // namespace

void TrailRenderer::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields("sprite", m_sprite);
    fields("time", m_time);
    fields("width", m_width);
}

void TrailRenderer::Layout() {
    const Point here{Owner().WorldTransform().Origin, Time::Now()};
    // An object at rest adds no points, so its trail runs out behind it.
    if (m_points.empty() || glm::distance(m_points.back().Position, here.Position) >= ShortestStep) {
        m_points.push_back(here);
    }
    // One point that is too old stays, as the tip of the tail.
    while (m_points.size() > MostPoints || (m_points.size() > 1 && here.Time - m_points[1].Time >= m_time)) {
        m_points.erase(m_points.begin());
    }
}

void TrailRenderer::Draw(Painter& painter) const {
    if (m_points.size() < 2 || m_time <= 0.0f) return;
    m_ribbon.Vertices.clear();
    m_ribbon.Uvs.clear();
    m_ribbon.Triangles.clear();

    for (std::size_t i = 0; i < m_points.size(); ++i) {
        // The direction runs from the point before to the point after; at either end the point
        // itself stands in for the missing neighbour.
        const glm::vec2 along =
            m_points[std::min(i + 1, m_points.size() - 1)].Position - m_points[i > 0 ? i - 1 : 0].Position;
        const float youth = 1.0f - Clamp01(static_cast<float>(Time::Now() - m_points[i].Time) / m_time);
        // With a time of 0.2 and a width of 0.2, a point 0.05 seconds old has a youth of 0.75 and
        // lies 0.075 from each edge.
        const glm::vec3 across = NormalizeOrZero({-along.y, along.x, 0.0f}) * (m_width * 0.5f * youth);
        const glm::vec3 middle(m_points[i].Position, 0.0f);
        m_ribbon.Vertices.insert(m_ribbon.Vertices.end(), {middle - across, middle + across});
        m_ribbon.Uvs.insert(m_ribbon.Uvs.end(), {{youth, 0.0f}, {youth, 1.0f}});
        if (i == 0) continue;
        // Point i owns vertices 2i and 2i + 1, so point 1 joins point 0 with triangles 0, 1, 2 and
        // 2, 1, 3.
        for (const int corner : {0, 1, 2, 2, 1, 3}) m_ribbon.Triangles.push_back(2 * (i - 1) + corner);
    }
    // The points are world positions already, so the object's own transform must not be applied
    // again.
    painter.MoveTo(Affine());
    painter.DrawMesh(m_sprite.Get(), m_ribbon);
}

}  // namespace Nalvo::Engine
