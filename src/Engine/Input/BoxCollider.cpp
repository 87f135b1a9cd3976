/*
 * Finds where a ray meets flat boxes: colliders enrol in a shared list while enabled, and
 * `Raycast` asks each one on the wanted layer for its hit.
 */
#include "Engine/Input/BoxCollider.h"

#include <vector>

#include "Engine/Scene/Fields.h"

namespace Nalvo::Engine {

namespace {
std::vector<const BoxCollider*> s_running;
}

void BoxCollider::Describe(Fields& fields) {
    fields("size", m_size);
}

std::optional<RaycastHit> BoxCollider::Intersect(const Ray& ray) const {
    const Affine& space = Owner().WorldTransform();
    if (space.IsFlat() || ray.Direction.z == 0.0f) return std::nullopt;

    // The box is taken to lie at one z, so z alone gives the distance, counted in lengths of
    // `Direction`: from z -10 with a direction z of 2, a box at 0 is 5 away.
    const float distance = (space.Origin.z - ray.Origin.z) / ray.Direction.z;
    const glm::vec3 point = ray.Origin + ray.Direction * distance;
    if (distance < 0.0f || !Bounds{m_size * -0.5f, m_size * 0.5f}.Contains(space.ApplyInverse(point))) return {};
    return RaycastHit{&Owner(), point, distance};
}

void BoxCollider::OnEnable() {
    s_running.push_back(this);
}

void BoxCollider::OnDisable() {
    std::erase(s_running, this);
}

std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, std::string_view layer) {
    std::optional<RaycastHit> nearest;
    for (const BoxCollider* collider : s_running) {
        if (!layer.empty() && collider->Owner().Layer() != layer) continue;
        std::optional<RaycastHit> hit = collider->Intersect(ray);
        if (!hit || hit->Distance > maxDistance) continue;
        // Each hit lowers the limit for the rest. At equal distances the collider enabled later
        // wins, as only a farther one is passed over.
        maxDistance = hit->Distance;
        nearest = std::move(hit);
    }
    return nearest;
}

}  // namespace Nalvo::Engine
