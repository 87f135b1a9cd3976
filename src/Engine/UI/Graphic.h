#pragma once

#include "Engine/Rendering/Renderer.h"

namespace Nalvo::Engine {

/// A piece of interface that is drawn in its object's rectangle, in its canvas's turn. Off a canvas it is sorted and
/// scaled as a sprite renderer is.
class Graphic : public Renderer {
public:
    Role SortingRole() const final { return Role::Graphic; }

protected:
    /// The length in its object's space of one unit of a sprite or of a font size.
    static float UnitLength(const Painter& painter);
};

}  // namespace Nalvo::Engine
