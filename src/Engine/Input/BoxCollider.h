#pragma once

#include <limits>
#include <optional>
#include <string_view>

#include <glm/glm.hpp>

#include "Engine/Scene/Component.h"

namespace Nalvo::Engine {

/// The way the camera looks.
inline constexpr glm::vec3 Forward{0.0f, 0.0f, 1.0f};

struct Ray {
    glm::vec3 Origin{0.0f};
    glm::vec3 Direction = Forward;
};

struct RaycastHit {
    Ref<SceneObject> Object;
    glm::vec3 Point{0.0f};
    float Distance = 0.0f;
};

/// A flat rectangle about its object, which rays and pointers can hit. It is on its object's layer.
class BoxCollider final : public Component {
public:
    void Describe(Fields& fields) override;

    /// In its object's own space.
    glm::vec2 Size() const { return m_size; }
    void SetSize(glm::vec2 size) { m_size = size; }

    std::optional<RaycastHit> Intersect(const Ray& ray) const;

private:
    void OnEnable() override;
    void OnDisable() override;

    glm::vec2 m_size{1.0f};
};

/// The nearest collider along a ray: on the named layer, or on any when none is named.
std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
                                  std::string_view layer = {});

}  // namespace Nalvo::Engine
