#pragma once

#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "Engine/Core/Color.h"
#include "Engine/Scene/Component.h"
#include "PuzzleCore/Grid/Model/BlockType.h"
#include "PuzzleCore/Grid/Model/SquareGridDirection.h"

namespace Nalvo::Engine {
class Material;
class Sprite;
class SpriteRenderer;
}  // namespace Nalvo::Engine

namespace Nalvo::PuzzleCore::Grid::Views {

class PieceComposer;
class TileView;

/// The badge that promises a power-up.
struct PowerUpTypeIcon {
    void Describe(Engine::Fields& fields);

    BlockType PowerUpType = BlockType::Empty;
    Ref<Engine::Sprite> PowerUpIcon;
};

/// The view of a block that the player can move or match. It lights up and dims, joins its neighbours, and shows which
/// power-up its group would leave.
class MatchableView final : public Engine::Component {
public:
    static constexpr std::string_view BlockPattern = "_BlockPattern";
    static constexpr std::string_view BlockPatternSt = "_BlockPattern_ST";

    void Describe(Engine::Fields& fields) override;

    /// Keeps the colours of the block's type, and goes back to the normal look. The art has its own colours.
    void SetColor(Engine::Color newColor, Engine::Color newHighlightColor);
    void ResetMaterial() const { ApplyMaterial(m_mat); }
    void Highlight(bool highlight) const { ApplyMaterial(highlight ? m_highlightMaterial : m_mat); }
    void Dim() const { ApplyMaterial(m_dimMaterial); }

    void SetConnectedBlocks(SquareGridDirection connectedEdges) const;
    /// A type without a badge clears it.
    void SetPowerUpIcon(BlockType powerUpType) const;

    const std::string& SortingLayerName() const { return m_sortingLayer; }
    void SetSortingLayerName(std::string name) { m_sortingLayer = std::move(name); }

    // For authoring views.
    /// Gives the base material the block's pattern, when it has a place for one.
    void SetMaterialValues() const;
    static void RepaintSprites(std::span<const Ref<Engine::SpriteRenderer>> renderers, Engine::Color color);
    /// Puts the renderers into the view's layer and order, with indicators just above the rest.
    void ResortSprites(std::span<const Ref<Engine::SpriteRenderer>> renderers) const;

private:
    void Awake() override;
    void ApplyMaterial(const Ref<Engine::Material>& material) const;

    Ref<Engine::Material> m_mat;
    Engine::Color m_blockColor;
    Engine::Color m_highlightColor;
    Ref<Engine::Material> m_highlightMaterial;
    Ref<Engine::Material> m_dimMaterial;
    Ref<Engine::Sprite> m_blockPattern;
    glm::vec4 m_blockPatternTileOffset{1.0f, 1.0f, 0.0f, 0.0f};
    std::string m_sortingLayer;
    int m_orderInLayer = 0;
    Ref<Engine::SpriteRenderer> m_powerUpIndicatorRenderer;
    std::vector<PowerUpTypeIcon> m_powerUpTypeIcons;

    Ref<TileView> m_tileView;
    Ref<PieceComposer> m_pieceComposer;
};

}  // namespace Nalvo::PuzzleCore::Grid::Views
