#pragma once

#include "Engine/Rendering/Renderer.h"

namespace Nalvo::Engine {

/// A piece of interface that is drawn in its object's rectangle, in its canvas's turn. Off a canvas it is sorted and
/// scaled as a sprite renderer is.
class Graphic : public Renderer {
public:
    void Describe(Fields& fields) override;

    Role SortingRole() const final { return Role::Graphic; }

    /// Whether its rectangle catches the pointer, also where it is transparent.
    bool IsRaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool isTarget) { m_raycastTarget = isTarget; }

    /// The size that would just hold it on a canvas.
    virtual glm::vec2 PreferredSize() const = 0;

protected:
    explicit Graphic(bool isRaycastTarget) : m_raycastTarget(isRaycastTarget) {}

    /// The length in its object's space of one unit of a sprite or of a font size.
    static float UnitLength(const Painter& painter);

private:
    bool m_raycastTarget;
};

}  // namespace Nalvo::Engine
