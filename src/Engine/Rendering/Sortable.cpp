/*
 * Exposes the sorting layer and the order within it as fields.
 */
#include "Engine/Rendering/Sortable.h"

#include "Engine/Scene/Fields.h"

namespace Nalvo::Engine {

void Sortable::Describe(Fields& fields) {
    fields("sortingLayer", m_sortingLayer);
    fields("sortingOrder", m_sortingOrder);
}

}  // namespace Nalvo::Engine
