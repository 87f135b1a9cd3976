#pragma once

#include <utility>

#include "Engine/Rendering/SortingLayer.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/DrawingChanges.h"

namespace Nalvo::Engine {

/// A component with a place in the drawing order: by layer, then by order, then far (greater z) before near, then in
/// the order of the tree.
class Sortable : public Component {
public:
    enum class Role {
        Renderer,      ///< is sorted by itself, also under a canvas
        Graphic,       ///< is drawn in its canvas's turn; by itself where there is no canvas
        Group,         ///< has all below it sorted among themselves, and drawn as one
        Canvas,        ///< has the graphics below it drawn as one, in the order of the tree
        JoinedCanvas,  ///< leaves its graphics to the canvas above, if there is one
    };

    void Describe(Fields& fields) override;

    virtual Role SortingRole() const = 0;

    SortingLayer GetSortingLayer() const { return m_sortingLayer; }
    void SetSortingLayer(SortingLayer layer) {
        if (std::exchange(m_sortingLayer, layer) != layer) DrawingChanges::NoteOrder();
    }
    void SetSortingLayer(std::string_view name) { SetSortingLayer(SortingLayer(name)); }

    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) {
        if (std::exchange(m_sortingOrder, order) != order) DrawingChanges::NoteOrder();
    }

private:
    friend class DrawOrder;

    SortingLayer m_sortingLayer;
    int m_sortingOrder = 0;

    /// Where the order that last collected it put it, so that a fade below a few objects need not walk the whole tree.
    mutable int m_orderEntry = -1;
};

}  // namespace Nalvo::Engine
