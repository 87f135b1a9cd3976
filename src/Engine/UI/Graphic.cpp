#include "Engine/UI/Graphic.h"

#include "Engine/Rendering/Painter.h"
#include "Engine/Scene/Fields.h"

namespace Nalvo::Engine {

void Graphic::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields("raycastTarget", m_raycastTarget);
}

float Graphic::UnitLength(const Painter& painter) {
    return painter.IsOnCanvas() ? 1.0f : 1.0f / Sprite::UnitsPerWorldUnit;
}

}  // namespace Nalvo::Engine
