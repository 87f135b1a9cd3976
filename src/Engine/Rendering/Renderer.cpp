/*
 * Adds a color and a material to the fields inherited for sorting.
 */
#include "Engine/Rendering/Renderer.h"

#include "Engine/Scene/Fields.h"

namespace Nalvo::Engine {

void Renderer::Describe(Fields& fields) {
    Sortable::Describe(fields);
    fields("color", m_color);
    fields("material", m_material);
}

}  // namespace Nalvo::Engine
