/*
 * Keeps one mesh and hands it to the painter, having checked on the way in that its lists agree,
 * so that drawing can index them unchecked.
 */
#include "Engine/Rendering/MeshRenderer.h"

#include <algorithm>
#include <stdexcept>

#include "Engine/Rendering/Painter.h"

namespace Nalvo::Engine {

void MeshRenderer::SetMesh(Mesh mesh) {
    const auto isVertex = [&mesh](std::size_t index) { return index < mesh.Vertices.size(); };
    // Normals are not compared. An empty mesh passes, and draws nothing.
    if (mesh.Uvs.size() != mesh.Vertices.size() || mesh.Triangles.size() % 3 != 0 ||
        !std::ranges::all_of(mesh.Triangles, isVertex)) {
        throw std::invalid_argument("A mesh needs a texture coordinate for each vertex, and three vertices a triangle");
    }
    m_mesh = std::move(mesh);
}

void MeshRenderer::Draw(Painter& painter) const {
    const bool hasPicture = GetMaterial() && !GetMaterial()->Textures().empty();
    painter.DrawMesh(hasPicture ? GetMaterial()->Textures().begin()->second.Get() : nullptr, m_mesh);
}

}  // namespace Nalvo::Engine
