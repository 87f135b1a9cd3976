#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/OrderedMap.h"
#include "Engine/Scene/Component.h"
#include "PuzzleCore/Grid/Views/SortingLayers.h"

namespace Nalvo::Engine {
class MeshRenderer;
class ParticleSystem;
class SortingGroup;
class SpriteRenderer;
}  // namespace Nalvo::Engine

namespace Nalvo::PuzzleCore::Grid::Views {

/// Puts a whole visual into a sorting layer and order, and back again. It sorts the visual's sorting group where there
/// is one, and otherwise each of its renderers.
class TileView final : public Engine::Component {
public:
    /// The object's view. One that has to be added gets this default layer, and is put into it.
    static Ref<TileView> EnsureComponent(Engine::SceneObject& go, std::string_view defaultSortingLayerName);

    void Describe(Engine::Fields& fields) override;

    /// Does nothing for "Default" and for a name that no layer has.
    void SetSortingLayer(std::string_view sortingLayerName, bool resetSortingLayerOnEnable);
    /// Renderers of one kind get rising orders from this one, in the order of the tree.
    void SetSortingOrder(int sortingOrder);
    void ResetSortingLayer() { SetSortingLayer(m_defaultSortingLayerName, true); }
    /// Back to the orders that the visual had when it was first enabled.
    void ResetSortingOrder();

    /// Raises the visual into the layer of lifted things, until it is reset or enabled again.
    void Lift(int sortingOrder);

    // Looked up on first use. Only the sprite renderers include those that are switched off.
    const std::vector<Ref<Engine::SpriteRenderer>>& GetSpriteRenderers();
    const std::vector<Ref<Engine::MeshRenderer>>& GetMeshRenderers();
    const std::vector<Ref<Engine::ParticleSystem>>& GetParticleSystemRenderers();
    const Ref<Engine::SortingGroup>& GetSortingGroup();

private:
    void OnEnable() override;

    /// Hands `visit` each thing to sort, with its index among those of its kind.
    template <class Visitor>
    void ForEachSortable(Visitor visit);

    bool m_resetSortingLayerOnEnable = true;
    std::string m_defaultSortingLayerName{SortingLayers::BlockView};
    int m_defaultSortingOrder = 0;

    std::optional<std::vector<Ref<Engine::SpriteRenderer>>> m_cachedBlockSpriteRenderers;
    std::optional<std::vector<Ref<Engine::MeshRenderer>>> m_cachedMeshRenderers;
    std::optional<std::vector<Ref<Engine::ParticleSystem>>> m_particleSystemRenderers;
    Ref<Engine::SortingGroup> m_cachedSortingGroup;
    std::vector<Ref<Engine::ParticleSystem>> m_cachedParticleSystems;  ///< unused: the renderers above serve
    OrderedMap<int, int> m_originalSortingOrders;                      ///< by instance id
};

}  // namespace Nalvo::PuzzleCore::Grid::Views
