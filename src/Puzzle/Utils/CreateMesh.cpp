/*
 * Gives an object a new MeshRenderer with a flat rectangle of two triangles, facing down the z
 * axis.
 */
#include "Puzzle/Utils/CreateMesh.h"

#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Scene/SceneObject.h"

namespace Nalvo::Puzzle::Utils::CreateMesh {

void Quad(Engine::SceneObject& go, Ref<Engine::Material> material, float width, float height) {
    const float right = width / 2.0f;
    const float top = height / 2.0f;
    const glm::vec3 towardCamera(0.0f, 0.0f, -1.0f);

    const Ref<Engine::MeshRenderer> renderer = go.AddComponent<Engine::MeshRenderer>();
    renderer->SetMaterial(std::move(material));
    // Corners run bottom left, bottom right, top left, top right, and both triangles wind the same
    // way, to match the normals. A 2 by 1 quad spans x from -1 to 1 and y from -0.5 to 0.5.
    renderer->SetMesh({
        .Vertices = {{-right, -top, 0.0f}, {right, -top, 0.0f}, {-right, top, 0.0f}, {right, top, 0.0f}},
        .Triangles = {0, 2, 1, 2, 3, 1},
        .Normals = {towardCamera, towardCamera, towardCamera, towardCamera},
        .Uvs = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}},
    });
}

}  // namespace Nalvo::Puzzle::Utils::CreateMesh
