#pragma once

#include "Engine/Platform/Bitmap.h"
#include "Engine/Scene/Component.h"

namespace Nalvo::Engine {
class Camera;
class Material;
}  // namespace Nalvo::Engine

namespace Nalvo::Puzzle::Utils {

/// Takes pictures of single objects, with a camera of its own that renders only when asked.
class RenderToTexture final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;
    void Validate() const override;

    const Ref<Engine::Camera>& GetCamera() const { return m_camera; }
    const Ref<Engine::Material>& AssignedMaterial() const { return m_material; }

    /// Moves an object in front of the camera, so that the point `offset` from it is in the middle of the picture.
    Engine::Bitmap TakeSnapShot(Engine::SceneObject& go, glm::vec3 offset) const;

private:
    void Awake() override;

    Ref<Engine::Camera> m_camera;
    Ref<Engine::Material> m_material;
};

}  // namespace Nalvo::Puzzle::Utils
