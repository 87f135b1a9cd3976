#pragma once

#include <cstdint>
#include <limits>

#include "Engine/Core/Color.h"
#include "Engine/Core/Geometry.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/Sortable.h"

namespace Nalvo::Engine {

class Painter;

/// A component that is drawn while it runs.
class Renderer : public Sortable {
public:
    void Describe(Fields& fields) override;

    Role SortingRole() const override { return Role::Renderer; }

    /// Multiplies all that it draws.
    const Color& GetColor() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }

    /// None draws as the normal material does.
    const Ref<Material>& GetMaterial() const { return m_material; }
    void SetMaterial(Ref<Material> material) { m_material = std::move(material); }

private:
    friend class Painter;

    /// Paints in its object's own space. Many frames are never drawn, so the game must not depend on this.
    virtual void Draw(Painter& painter) const = 0;

    Color m_color;
    Ref<Material> m_material;

    // Where the painter last put it, to tell whether it stands still.
    mutable Affine m_lastPlace;
    mutable std::int64_t m_lastDrawnFrame = std::numeric_limits<std::int64_t>::min();
    mutable bool m_hasMoved = false;  ///< since the frame before, when last drawn
};

}  // namespace Nalvo::Engine
