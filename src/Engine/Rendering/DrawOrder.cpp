#include "Engine/Rendering/DrawOrder.h"

#include <algorithm>
#include <cmath>

#include "Engine/Rendering/Renderer.h"
#include "Engine/Scene/SceneObject.h"

namespace Nalvo::Engine {

using Role = Sortable::Role;

std::span<const DrawItem> DrawOrder::Sort(const SceneObject& root) {
    m_places.swap(m_previousPlaces);
    m_places.clear();
    m_entries.clear();
    m_items.clear();
    m_lastScope = WholeTree;

    Collect(root, {});
    if (m_places != m_previousPlaces) {
        m_sortedPlaces = m_places;
        std::sort(m_sortedPlaces.begin(), m_sortedPlaces.end());
    }
    Flatten(WholeTree);
    return m_items;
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
    for (Renderer* const renderer : m_renderersOfObject) AddRenderer(*renderer, object, inherited);

    for (const auto& child : object.ChildList()) {
        if (child->IsActive()) Collect(*child, inherited);
    }
}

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
    const Entry entry{{&renderer, inherited.Opacity, isOnCanvas}};
    if (!isOnCanvas) {
        Add(renderer, object, inherited.Group, entry);
    } else if (inherited.Canvas != HiddenCanvas) {
        m_places.push_back({.Within = inherited.Canvas, .Entry = static_cast<int>(m_entries.size())});
        m_entries.push_back(entry);
    }
}

void DrawOrder::Add(const Sortable& sortable, const SceneObject& object, Scope within, const Entry& entry) {
    const float depth = object.WorldTransform().Origin.z;
    m_places.push_back({within, sortable.GetSortingLayer().Id(), sortable.SortingOrder(),
                        std::isnan(depth) ? 0.0f : -depth, static_cast<int>(m_entries.size())});
    m_entries.push_back(entry);
}

void DrawOrder::Flatten(Scope scope) {
    auto place = std::ranges::lower_bound(m_sortedPlaces, scope, {}, &Place::Within);
    for (; place != m_sortedPlaces.end() && place->Within == scope; ++place) {
        const Entry& entry = m_entries[place->Entry];
        if (entry.Item.Source) {
            m_items.push_back(entry.Item);
        } else {
            Flatten(entry.Contents);
        }
    }
}

/// A dynamic_cast for every component of every frame would take longer than all the rest of the sorting.
Sortable* DrawOrder::AsSortable(Component& component) {
    const std::type_info* const type = &typeid(component);
    KnownType& recent = m_recentTypes[(reinterpret_cast<std::uintptr_t>(type) >> 3) % m_recentTypes.size()];
    if (recent.Type != type) {
        const auto [known, isNew] = m_isSortableByType.try_emplace(type);
        if (isNew) known->second = dynamic_cast<Sortable*>(&component) != nullptr;
        recent = {type, known->second};
    }
    return recent.IsSortable ? static_cast<Sortable*>(&component) : nullptr;
}

}  // namespace Nalvo::Engine
