/*
 * Collects what a visual has to sort, changes its layer and order, and restores both. Setting and
 * resetting share one traversal, which visits the sorting group alone or else the sprite, mesh and
 * particle renderers in turn. Enabling records the current orders by instance id before it resets
 * anything, and the order reset reads them back. Renderer lists are kept from their first lookup,
 * so renderers added later are not sorted.
 */
#include "PuzzleCore/Grid/Views/TileView.h"

#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Rendering/SortingGroup.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Scene/Fields.h"
#include "Engine/Scene/SceneObject.h"

namespace Nalvo::PuzzleCore::Grid::Views {

using Engine::Inactive;
using Engine::Sortable;

namespace {

template <class T>
const std::vector<Ref<T>>& LookUpOnce(std::optional<std::vector<Ref<T>>>& cache, Engine::SceneObject& root,
                                      Inactive inactive) {
    // An empty result is cached as well, because the optional then holds a value, so the tree is
    // searched once per kind.
    if (!cache) cache = root.GetComponentsInChildren<T>(inactive);
    return *cache;
}

}  // namespace

template <class Visitor>
void TileView::ForEachSortable(Visitor visit) {
    // A sorting group orders its children as a unit, so they are left alone. Index 0 gives the
    // group exactly the order asked for.
    if (const Ref<Engine::SortingGroup>& group = GetSortingGroup()) return visit(*group, 0);

    const auto visitAll = [&visit](const auto& renderers) {
        // The index also counts null entries, so the renderers after one keep their places. It
        // restarts for each kind: from order 10, three sprites and one mesh get 10, 11, 12 and 10.
        for (int index = 0; const auto& renderer : renderers) {
            if (renderer) visit(*renderer, index);
            ++index;
        }
    };
    visitAll(GetSpriteRenderers());
    visitAll(GetMeshRenderers());
    visitAll(GetParticleSystemRenderers());
}

Ref<TileView> TileView::EnsureComponent(Engine::SceneObject& go, std::string_view defaultSortingLayerName) {
    Ref<TileView> view = go.GetComponent<TileView>();
    if (view) return view;

    view = go.AddComponent<TileView>();
    view->m_defaultSortingLayerName = defaultSortingLayerName;
    // The reset reads the name stored just above, so the assignment has to come first.
    view->ResetSortingLayer();
    return view;
}

void TileView::Describe(Engine::Fields& fields) {
    fields("resetSortingLayerOnEnable", m_resetSortingLayerOnEnable);
    fields("defaultSortingLayerName", m_defaultSortingLayerName);
    fields("defaultSortingOrder", m_defaultSortingOrder);
}

void TileView::OnEnable() {
    // Orders are recorded only while the map is empty. A later enable, perhaps of a lifted visual,
    // therefore keeps the first orders and does not record the raised ones.
    if (m_originalSortingOrders.empty()) {
        ForEachSortable([this](const Sortable& sortable, int) {
            m_originalSortingOrders.TryAdd(sortable.InstanceId(), sortable.SortingOrder());
        });
    }
    if (!m_resetSortingLayerOnEnable) return;
    ResetSortingLayer();
    ResetSortingOrder();
}

void TileView::SetSortingLayer(std::string_view sortingLayerName, bool resetSortingLayerOnEnable) {
    const Engine::SortingLayer layer(sortingLayerName);
    // This check comes before the flag is stored, so a rejected name leaves both the layer and the
    // reset behaviour as they were.
    if (layer.Id() == 0) return;
    m_resetSortingLayerOnEnable = resetSortingLayerOnEnable;
    ForEachSortable([layer](Sortable& sortable, int) { sortable.SetSortingLayer(layer); });
}

void TileView::SetSortingOrder(int sortingOrder) {
    ForEachSortable([sortingOrder](Sortable& sortable, int index) { sortable.SetSortingOrder(sortingOrder + index); });
}

void TileView::ResetSortingOrder() {
    ForEachSortable([this](Sortable& sortable, int) {
        const int* const original = m_originalSortingOrders.Find(sortable.InstanceId());
        // Something that was not recorded when the map was filled falls back to the default order.
        sortable.SetSortingOrder(original ? *original : m_defaultSortingOrder);
    });
}

void TileView::Lift(int sortingOrder) {
    // Passing true makes the next enable undo the lift.
    SetSortingLayer(SortingLayers::Lifted, true);
    SetSortingOrder(sortingOrder);
}

const std::vector<Ref<Engine::SpriteRenderer>>& TileView::GetSpriteRenderers() {
    return LookUpOnce(m_cachedBlockSpriteRenderers, Owner(), Inactive::Include);
}

const std::vector<Ref<Engine::MeshRenderer>>& TileView::GetMeshRenderers() {
    return LookUpOnce(m_cachedMeshRenderers, Owner(), Inactive::Skip);
}

const std::vector<Ref<Engine::ParticleSystem>>& TileView::GetParticleSystemRenderers() {
    return LookUpOnce(m_particleSystemRenderers, Owner(), Inactive::Skip);
}

const Ref<Engine::SortingGroup>& TileView::GetSortingGroup() {
    // Unlike the renderer lists, a null result is not remembered. A visual without a group is
    // searched again on each call, and a group added later takes over from the renderers.
    if (!m_cachedSortingGroup) m_cachedSortingGroup = Owner().GetComponentInChildren<Engine::SortingGroup>();
    return m_cachedSortingGroup;
}

}  // namespace Nalvo::PuzzleCore::Grid::Views
