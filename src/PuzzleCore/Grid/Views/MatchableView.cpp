/*
 * Swaps the materials of a block's sprites, hands its connected edges to the piece composer and
 * picks its power-up badge. Awake fetches the tile view and the composer from the same object, and
 * calls that need one of them do nothing while it is null. Highlighting, dimming and resetting all
 * go through one method, which gives the same material to every sprite renderer that the tile view
 * lists. Repainting and resorting work on the renderers that the caller passes in.
 */
#include "PuzzleCore/Grid/Views/MatchableView.h"

#include <algorithm>
#include <cctype>

#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Scene/Fields.h"
#include "Engine/Scene/SceneObject.h"
#include "PuzzleCore/Grid/Views/PieceComposer.h"
#include "PuzzleCore/Grid/Views/TileView.h"

namespace Nalvo::PuzzleCore::Grid::Views {

using Engine::SpriteRenderer;

namespace {

// Finds the mark anywhere in the name and in any letter case, so "Bomb_Indicator2" counts. Only
// the name is lowered for the comparison, so the mark itself must stay in lower case.
bool IsIndicator(const Engine::SceneObject& object) {
    constexpr std::string_view Mark = "_indicator";
    // Taking an unsigned char keeps negative char values away from std::tolower, which is
    // undefined for them.
    const auto lowerCase = [](unsigned char letter) { return std::tolower(letter); };
    return !std::ranges::search(object.Name(), Mark, {}, lowerCase).empty();
}

}  // namespace

void PowerUpTypeIcon::Describe(Engine::Fields& fields) {
    fields("powerUpType", PowerUpType);
    fields("powerUpIcon", PowerUpIcon);
}

void MatchableView::Describe(Engine::Fields& fields) {
    fields("mat", m_mat);
    fields("blockColor", m_blockColor);
    fields("highlightColor", m_highlightColor);
    fields("highlightMaterial", m_highlightMaterial);
    fields("dimMaterial", m_dimMaterial);
    fields("blockPattern", m_blockPattern);
    fields("blockPatternTileOffset", m_blockPatternTileOffset);
    fields("sortingLayer", m_sortingLayer);
    fields("orderInLayer", m_orderInLayer);
    fields("powerUpIndicatorRenderer", m_powerUpIndicatorRenderer);
    fields("powerUpTypeIcons", m_powerUpTypeIcons);
}

void MatchableView::Awake() {
    m_tileView = TileView::EnsureComponent(Owner(), SortingLayers::BlockView);
    m_pieceComposer = Owner().GetComponent<PieceComposer>();
}

void MatchableView::SetColor(Engine::Color newColor, Engine::Color newHighlightColor) {
    m_blockColor = newColor;
    m_highlightColor = newHighlightColor;
    ResetMaterial();
}

void MatchableView::ApplyMaterial(const Ref<Engine::Material>& material) const {
    if (!m_tileView) return;
    for (const Ref<SpriteRenderer>& renderer : m_tileView->GetSpriteRenderers()) renderer->SetMaterial(material);
}

void MatchableView::SetConnectedBlocks(SquareGridDirection connectedEdges) const {
    if (m_pieceComposer) m_pieceComposer->SetConnectedBlocks(connectedEdges);
}

void MatchableView::SetPowerUpIcon(BlockType powerUpType) const {
    if (!m_powerUpIndicatorRenderer) return;
    // The first row for a type wins, so a second row for the same type has no effect.
    const auto row = std::ranges::find(m_powerUpTypeIcons, powerUpType, &PowerUpTypeIcon::PowerUpType);
    m_powerUpIndicatorRenderer->SetSprite(row != m_powerUpTypeIcons.end() ? row->PowerUpIcon : nullptr);
}

// Writes into the material that m_mat refers to and not into a copy, so whatever else holds that
// material gets the pattern too.
void MatchableView::SetMaterialValues() const {
    if (!m_mat) return;
    // Both entries are looked up before either is written, so a material that has just one of them
    // stays unchanged.
    Ref<Engine::Sprite>* const pattern = m_mat->Textures().Find(BlockPattern);
    glm::vec4* const tileOffset = m_mat->Vectors().Find(BlockPatternSt);
    if (!pattern || !tileOffset) return;
    *pattern = m_blockPattern;
    *tileOffset = m_blockPatternTileOffset;
}

void MatchableView::RepaintSprites(std::span<const Ref<SpriteRenderer>> renderers, Engine::Color color) {
    for (const Ref<SpriteRenderer>& renderer : renderers) renderer->SetColor(color);
}

void MatchableView::ResortSprites(std::span<const Ref<SpriteRenderer>> renderers) const {
    for (const Ref<SpriteRenderer>& renderer : renderers) {
        renderer->SetSortingLayer(m_sortingLayer);
        // With an order of 5, indicators get 6 and the rest 5, which draws the badge over the
        // block's art within the same layer.
        renderer->SetSortingOrder(m_orderInLayer + (IsIndicator(renderer->Owner()) ? 1 : 0));
    }
}

}  // namespace Nalvo::PuzzleCore::Grid::Views
