/*
 * Turns a scene tree into a flat list of renderers, back to front. A full walk records an Entry
 * and a sort key, its Place, for what is drawn and for the groups and canvases that hold it;
 * Flatten then writes the sorted list, putting a scope's contents where the scope itself stands.
 * If only fades happened since the last call, Sort patches opacities in the kept list instead, and
 * falls back on the walk once a patch fails.
 */
#include "Engine/Rendering/DrawOrder.h"

#include <algorithm>
#include <cmath>

#include "Engine/Rendering/Renderer.h"
#include "Engine/Scene/DrawingChanges.h"
#include "Engine/Scene/SceneObject.h"

namespace Nalvo::Engine {

using Role = Sortable::Role;

std::span<const DrawItem> DrawOrder::Sort(const SceneObject& root) {
    const std::uint64_t now = DrawingChanges::Count();
    bool isUpToDate = &root == m_root && DrawingChanges::AreOnlyFadesSince(m_collectedAt);
    // Goes through the fades since the last call: with 10 stored and 12 now, those at 11 and 12. A
    // faded object that no longer exists needs no work.
    for (std::uint64_t count = m_collectedAt + 1; isUpToDate && count <= now; ++count) {
        const SceneObject* const faded = DrawingChanges::FadedAt(count).Get();
        isUpToDate = !faded || TryRefreshFade(*faded);
    }
    if (!isUpToDate) CollectAndSort(root);
    m_collectedAt = now;
    return m_items;
}

void DrawOrder::CollectAndSort(const SceneObject& root) {
    m_root = &root;
    ++m_collections;
    m_places.swap(m_previousPlaces);
    m_places.clear();
    m_entries.clear();
    m_items.clear();
    m_lastScope = WholeTree;

    Collect(root, {});
    // A place includes its entry's index, so equal places mean that the old sorted list still
    // points at the right entries. The entries are made anew regardless, for their pointers and
    // opacities are not part of a place.
    if (m_places != m_previousPlaces) {
        m_sortedPlaces = m_places;
        std::sort(m_sortedPlaces.begin(), m_sortedPlaces.end());
    }
    m_itemOfEntry.assign(m_entries.size(), -1);
    Flatten(WholeTree);
}

void DrawOrder::Collect(const SceneObject& object, Inherited inherited) {
    inherited.Opacity *= object.PosedOpacity();

    // A group or a canvas holds the renderers of its own object too, in whichever order the components come.
    m_renderersOfObject.clear();
    for (const auto& component : object.ComponentList()) {
        Sortable* const sortable = AsSortable(*component);
        if (!sortable) continue;
        if (const Role role = sortable->SortingRole(); role != Role::Renderer && role != Role::Graphic) {
            OpenScope(*sortable, object, inherited);
        } else if (sortable->IsRunning()) {
            m_renderersOfObject.push_back(static_cast<Renderer*>(sortable));
        }
    }
    // The list is shared by the whole recursion, so it must be used up before the first child
    // clears it.
    for (Renderer* const renderer : m_renderersOfObject) AddRenderer(*renderer, object, inherited);

    for (const auto& child : object.ChildList()) {
        if (child->IsActive()) Collect(*child, inherited);
    }
}

// Changes what the object's own renderers and its children inherit. A group that is not running
// opens nothing and leaves its contents to the scope around it, while a canvas that is not running
// hides its graphics. A joined canvas inside another opens nothing, so its graphics go to the
// outer one.
void DrawOrder::OpenScope(const Sortable& sortable, const SceneObject& object, Inherited& inherited) {
    const Role role = sortable.SortingRole();
    if (role != Role::Group && (!sortable.IsRunning() || inherited.Canvas == HiddenCanvas)) {
        inherited.Canvas = HiddenCanvas;
    } else if (sortable.IsRunning() && (role != Role::JoinedCanvas || inherited.Canvas == NoCanvas)) {
        Add(sortable, object, inherited.Group, {.Contents = ++m_lastScope});
        (role == Role::Group ? inherited.Group : inherited.Canvas) = m_lastScope;
    }
}

void DrawOrder::AddRenderer(Renderer& renderer, const SceneObject& object, const Inherited& inherited) {
    const bool isOnCanvas = inherited.Canvas != NoCanvas && renderer.SortingRole() == Role::Graphic;
    const Entry entry{{&renderer, &object, inherited.Opacity, isOnCanvas}};
    if (!isOnCanvas) {
        Add(renderer, object, inherited.Group, entry);
    } else if (inherited.Canvas != HiddenCanvas) {
        renderer.m_orderEntry = static_cast<int>(m_entries.size());
        // Layer, order and nearness keep their defaults, so the graphics of one canvas are drawn
        // in tree order.
        m_places.push_back({.Within = inherited.Canvas, .Entry = static_cast<int>(m_entries.size())});
        m_entries.push_back(entry);
    }
}

void DrawOrder::Add(const Sortable& sortable, const SceneObject& object, Scope within, const Entry& entry) {
    const float depth = object.WorldTransform().Origin.z;
    sortable.m_orderEntry = static_cast<int>(m_entries.size());
    // The sort ascends, so depth is negated: z = 5 gives -5 and comes before z = 1 with -1. A NaN
    // would break the sort's ordering and make a place unequal to itself.
    m_places.push_back({within, sortable.GetSortingLayer().Id(), sortable.SortingOrder(),
                        std::isnan(depth) ? 0.0f : -depth, static_cast<int>(m_entries.size())});
    m_entries.push_back(entry);
}

// With A, group 1 and B in the whole tree, and C and D in group 1, the list becomes A, C, D, B.
// The recursion ends because a scope lies within one opened earlier, which has a lower number.
void DrawOrder::Flatten(Scope scope) {
    auto place = std::ranges::lower_bound(m_sortedPlaces, scope, {}, &Place::Within);
    for (; place != m_sortedPlaces.end() && place->Within == scope; ++place) {
        const Entry& entry = m_entries[place->Entry];
        if (entry.Item.Source) {
            m_itemOfEntry[static_cast<std::size_t>(place->Entry)] = static_cast<int>(m_items.size());
            m_items.push_back(entry.Item);
        } else {
            Flatten(entry.Contents);
        }
    }
}

/// A dynamic_cast for every component of every frame would take longer than all the rest of the sorting.
Sortable* DrawOrder::AsSortable(Component& component) {
    const std::type_info* const type = &typeid(component);
    // Types that share a slot overwrite each other, which costs a look-up in the map but gives no
    // wrong answer, as the whole address is compared.
    KnownType& recent = m_recentTypes[(reinterpret_cast<std::uintptr_t>(type) >> 3) % m_recentTypes.size()];
    if (recent.Type != type) {
        const auto [known, isNew] = m_isSortableByType.try_emplace(type);
        if (isNew) known->second = dynamic_cast<Sortable*>(&component) != nullptr;
        recent = {type, known->second};
    }
    return recent.IsSortable ? static_cast<Sortable*>(&component) : nullptr;
}

bool DrawOrder::TryRefreshFade(const SceneObject& object) {
    m_path.clear();
    for (const SceneObject* step = &object; step != m_root; step = step->Parent().Get()) {
        if (!step || !step->IsActive()) return true;  // not in the tree that is drawn
        m_path.push_back(step);
    }

    if (m_path.empty()) return TryFade(object, 1.0f);

    // What it inherits, multiplied from the top down as in Collect, so that it comes out the same to the last bit.
    float opacity = 1.0f * m_root->PosedOpacity();
    // Stops short of the faded object, whose own opacity TryFade multiplies in: for C below B
    // below A below the root, this takes A, then B.
    for (auto above = m_path.rbegin(); above + 1 != m_path.rend(); ++above) opacity *= (*above)->PosedOpacity();
    return TryFade(object, opacity);
}

bool DrawOrder::TryFade(const SceneObject& object, float opacity) {
    opacity *= object.PosedOpacity();
    for (const auto& component : object.ComponentList()) {
        const Sortable* const sortable = AsSortable(*component);
        if (!sortable || !sortable->IsRunning()) continue;
        if (const Role role = sortable->SortingRole(); role != Role::Renderer && role != Role::Graphic) continue;

        // Another order of the same tree puts it in the same place. One that does not know it is one of another
        // tree, or it is on a hidden canvas: both are rare enough to be left to a whole walk.
        const auto entry = static_cast<std::size_t>(sortable->m_orderEntry);
        if (entry >= m_entries.size() || m_entries[entry].Item.Source != sortable) return false;
        m_entries[entry].Item.Opacity = opacity;
        if (const int item = m_itemOfEntry[entry]; item >= 0) m_items[static_cast<std::size_t>(item)].Opacity = opacity;
    }
    for (const auto& child : object.ChildList()) {
        // Opacities already patched do no harm after a failure, for Sort then collects everything
        // anew.
        if (child->IsActive() && !TryFade(*child, opacity)) return false;
    }
    return true;
}

}  // namespace Nalvo::Engine
