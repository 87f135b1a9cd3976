/*
 * Gives the length of one sprite unit, which is 1 on a canvas and a fraction of a world unit
 * elsewhere.
 */
#include "Engine/UI/Graphic.h"

#include "Engine/Rendering/Painter.h"
#include "Engine/Rendering/Sprite.h"

namespace Nalvo::Engine {

float Graphic::UnitLength(const Painter& painter) {
    return painter.IsOnCanvas() ? 1.0f : 1.0f / Sprite::UnitsPerWorldUnit;
}

}  // namespace Nalvo::Engine
