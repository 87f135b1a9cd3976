#pragma once

#include "Engine/UI/Graphic.h"

namespace Nalvo::Engine {

/// A rectangle of the interface that catches the pointer, and so shields whatever is drawn under it. It shows nothing
/// itself; images and texts let the pointer through.
class HitArea : public Graphic {
public:
    /// The area drawn topmost at a point of the world, if any.
    static Ref<HitArea> At(glm::vec3 point);

    void Validate() const override;

private:
    void Draw(Painter&) const override {}
};

}  // namespace Nalvo::Engine
