#pragma once

#include <utility>

#include "Engine/Core/EnumNames.h"
#include "Engine/Core/Geometry.h"
#include "Engine/Rendering/Sortable.h"

namespace Nalvo::Engine {

enum class CanvasScaling {
    Expand,  ///< the reference size just fits the screen, and the canvas is longer one way where the screen is
    Pixels,  ///< one unit is one pixel
};
NALVO_ENUM_NAMES(CanvasScaling, Expand, Pixels)

/// Draws the graphics below it as one, in the order of the tree, and hides them while it is disabled.
///
/// A root canvas, one with none above it, also places and sizes its object's rectangle to fill the screen's view. A
/// nested one is part of the canvas above, unless it has its own sorting.
class Canvas final : public Sortable {
public:
    void Describe(Fields& fields) override;
    void Validate() const override;

    Role SortingRole() const override { return m_ownSorting ? Role::Canvas : Role::JoinedCanvas; }

    bool IsRoot() const;

    bool HasOwnSorting() const { return m_ownSorting; }
    void SetOwnSorting(bool ownSorting) {
        if (std::exchange(m_ownSorting, ownSorting) != ownSorting) DrawingChanges::NoteOrder();
    }

private:
    void Awake() override;
    void OnEnable() override { FitToView(); }
    void Layout() override { FitToView(); }

    void FitToView();

    bool m_ownSorting = false;
    CanvasScaling m_scaling = CanvasScaling::Expand;
    glm::vec2 m_referenceSize{1080.0f, 1920.0f};
};

}  // namespace Nalvo::Engine
