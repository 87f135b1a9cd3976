/*
 * Poses an object before a dedicated camera, renders one frame on demand and returns the pixels of
 * the camera's target texture.
 */
#include "Puzzle/Utils/RenderToTexture.h"

#include <stdexcept>

#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Scene/Fields.h"

namespace Nalvo::Puzzle::Utils {

void RenderToTexture::Describe(Engine::Fields& fields) {
    fields.Required("camera", m_camera);
    fields("material", m_material);
}

void RenderToTexture::Validate() const {
    if (!m_camera->TargetTexture()) throw std::invalid_argument("the camera needs a targetTexture");
}

Engine::Bitmap RenderToTexture::TakeSnapShot(Engine::SceneObject& go, glm::vec3 offset) const {
    constexpr glm::vec3 InFront{0.0f, 0.0f, 2.0f};
    // With the camera at z = -10 and an offset of (0, 1, 0), the object goes to (0, -1, -8), which
    // puts the offset point at (0, 0, -8), 2 units along z from the camera.
    go.SetPosition(m_camera->Owner().Position() - offset + InFront);
    m_camera->Render();
    return m_camera->TargetTexture()->Pixels();
}

void RenderToTexture::Awake() {
    // Keeps the camera out of the regular frames; TakeSnapShot calls Render itself.
    m_camera->SetEnabled(false);
}

}  // namespace Nalvo::Puzzle::Utils
