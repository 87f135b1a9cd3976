/*
 * Hands five of the material's members, each under a fixed name, to the given Fields.
 */
#include "Engine/Rendering/Material.h"

#include "Engine/Scene/Fields.h"

namespace Nalvo::Engine {

void Material::Describe(Fields& fields) {
    fields("tint", m_tint);
    fields("glow", m_glow);
    fields("additive", m_additive);
    fields("textures", m_textures);
    fields("vectors", m_vectors);
}

}  // namespace Nalvo::Engine
