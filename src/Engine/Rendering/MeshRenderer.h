#pragma once

#include <cstdint>
#include <vector>

#include "Engine/Rendering/Renderer.h"

namespace Nalvo::Engine {

/// Triangles in an object's own space.
struct Mesh {
    std::vector<glm::vec3> Vertices;
    std::vector<std::uint16_t> Triangles;  ///< three indices of vertices each
    std::vector<glm::vec3> Normals;        ///< one a vertex, or none
    std::vector<glm::vec2> Uvs;            ///< one a vertex, from the bottom left of the picture
};

/// Draws a mesh with its material's first picture, or in plain colour.
class MeshRenderer final : public Renderer {
public:
    /// Raises an error when the mesh's lists do not agree.
    void SetMesh(Mesh mesh);

private:
    void Draw(Painter& painter) const override;

    Mesh m_mesh;
};

}  // namespace Nalvo::Engine
