#pragma once

#include "Engine/Core/Ref.h"

namespace Nalvo::Engine {
class Material;
class SceneObject;
}  // namespace Nalvo::Engine

namespace Nalvo::Puzzle::Utils::CreateMesh {

/// Has an object draw a rectangle, centred on it, that shows the whole of the material's picture.
void Quad(Engine::SceneObject& go, Ref<Engine::Material> material, float width, float height);

}  // namespace Nalvo::Puzzle::Utils::CreateMesh
