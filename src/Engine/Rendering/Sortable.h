#pragma once

#include "Engine/Rendering/SortingLayer.h"
#include "Engine/Scene/Component.h"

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
    void SetSortingLayer(SortingLayer layer) { m_sortingLayer = layer; }
    void SetSortingLayer(std::string_view name) { m_sortingLayer = SortingLayer(name); }

    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }

private:
    SortingLayer m_sortingLayer;
    int m_sortingOrder = 0;
};

}  // namespace Nalvo::Engine
