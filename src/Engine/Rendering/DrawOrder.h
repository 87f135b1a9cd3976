#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <span>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace Nalvo::Engine {

class Component;
class Renderer;
class SceneObject;
class Sortable;

/// A running renderer, with what it takes from the objects above it.
struct DrawItem {
    Renderer* Source = nullptr;
    const SceneObject* Object = nullptr;  ///< that of the renderer
    float Opacity = 1.0f;
    bool IsOnCanvas = false;

    bool operator==(const DrawItem&) const = default;
};

/// Puts the renderers of a tree into the order that Sortable describes. It keeps the order from frame to frame, and
/// walks the tree again only once something that the order reads has changed (see DrawingChanges).
class DrawOrder {
public:
    /// Back to front, transparent ones included. The list is good until the tree changes or is sorted again.
    std::span<const DrawItem> Sort(const SceneObject& root);

    /// How many times it has walked a whole tree.
    int Collections() const { return m_collections; }

private:
    /// What is sorted among itself: the whole tree, or the contents of a group or of a canvas.
    using Scope = int;
    static constexpr Scope WholeTree = 0;
    static constexpr Scope NoCanvas = -1;
    static constexpr Scope HiddenCanvas = -2;

    /// What an object hands down to its children.
    struct Inherited {
        Scope Group = WholeTree;
        Scope Canvas = NoCanvas;
        float Opacity = 1.0f;
    };

    struct Place {
        Scope Within = WholeTree;
        int Layer = 0;
        int Order = 0;
        float Nearness = 0.0f;
        int Entry = 0;  ///< entries are made in the order of the tree

        auto operator<=>(const Place&) const = default;
        bool operator==(const Place&) const = default;
    };

    /// A renderer, or a scope that is drawn as one.
    struct Entry {
        DrawItem Item;
        Scope Contents = WholeTree;
    };

    void CollectAndSort(const SceneObject& root);
    void Collect(const SceneObject& object, Inherited inherited);
    void OpenScope(const Sortable& sortable, const SceneObject& object, Inherited& inherited);
    void AddRenderer(Renderer& renderer, const SceneObject& object, const Inherited& inherited);
    void Add(const Sortable& sortable, const SceneObject& object, Scope within, const Entry& entry);
    void Flatten(Scope scope);
    Sortable* AsSortable(Component& component);

    /// Brings the opacities of the renderers below an object up to date, or fails where it cannot tell which they are.
    bool TryRefreshFade(const SceneObject& object);
    bool TryFade(const SceneObject& object, float opacity);

    const SceneObject* m_root = nullptr;
    int m_collections = 0;
    std::uint64_t m_collectedAt = 0;  ///< the count of DrawingChanges
    std::vector<Entry> m_entries;
    std::vector<Place> m_places;
    std::vector<Place> m_previousPlaces;
    std::vector<Place> m_sortedPlaces;
    std::vector<DrawItem> m_items;
    std::vector<int> m_itemOfEntry;  ///< -1 for a scope
    std::vector<const SceneObject*> m_path;
    std::vector<Renderer*> m_renderersOfObject;
    Scope m_lastScope = WholeTree;
    std::unordered_map<const std::type_info*, bool> m_isSortableByType;

    /// The answers for the types asked last, by where their type_info lies: a frame asks about a few dozen types, each
    /// many times over, and a look-up in the map costs more than the rest of an object's collecting.
    struct KnownType {
        const std::type_info* Type = nullptr;
        bool IsSortable = false;
    };
    std::array<KnownType, 512> m_recentTypes{};
};

}  // namespace Nalvo::Engine
