#pragma once

#include <array>
#include <string>

#include "Engine/Animation/Tween.h"
#include "Engine/Input/BoxCollider.h"
#include "Engine/Input/IPointerHandler.h"
#include "Engine/Scene/Component.h"
#include "Engine/Tasks/Task.h"
#include "PuzzleCore/Grid/Model/ITile.h"

namespace Nalvo::Engine {
class SpriteRenderer;
}

namespace Nalvo::PuzzleCore::Grid {

class SquareGrid;

namespace Views {
class PieceComposer;
}

/// One cell on screen, and the place where the player's finger enters the game: it turns pointer events into calls on
/// the board's active drag handler. It ignores the pointer until it has a board.
class SquareTile final : public Engine::Component, public ITile, public Engine::IPointerHandler {
public:
    using SquareTileType = Grid::SquareTileType;

    /// How far rays from the finger reach.
    static constexpr float RayLength = 100.0f;

    /// The ray under a finger that touches `go` at a position. It is moved by the active handler's shape offset, and
    /// with `useOffset` by the rules' finger offsets too. Without an object it hits nothing.
    static Engine::Ray GetOffsetCorrectedRay(const Ref<SquareGrid>& grid, const Ref<Engine::SceneObject>& go,
                                             glm::vec3 worldPosition, bool useOffset);
    /// The object that a ray hits on the cells' layer, if any.
    static Ref<Engine::SceneObject> CastAtCells(const Engine::Ray& ray);
    static Ref<ITile> GetTileComponent(const Ref<Engine::SceneObject>& target);

    void Describe(Engine::Fields& fields) override;
    void Setup(Ref<SquareGrid> parentGrid, int x, int y);
    std::string ToString() const;

    // ---- The cell
    Event<>& OnBlockActivated() override { return m_onBlockActivated; }
    Ref<Engine::SceneObject> Content() const override { return m_content; }
    Ref<Engine::SceneObject> Self() const override { return IsAlive() ? &Owner() : nullptr; }
    int X() const override { return m_x; }
    int Y() const override { return m_y; }
    SquareTileType TileType() const override { return m_squareTileType; }
    BlockType GetBlockType() const override;
    Ref<IGrid> ParentGrid() const override;
    void BlockActivated() override { m_onBlockActivated(); }

    // ---- Its visuals
    void ResetVisuals() override;
    void RemoveContent() override;
    void SetBlockView(const Ref<Views::MatchableView>& view, int layer) override;
    void UpdateBlockView(SquareGridDirection connectedEdges, int layer) override;
    SquareGridDirection LastConnectedEdges() const override { return m_lastConnectedEdges; }
    Ref<Engine::Template> HoverTileTemplate() const override { return m_hoverTileTemplate; }
    void Highlight() override;
    void SetGlimmer(bool show, SquareGridDirection connectedEdges) override;
    /// Takes the place of a nudge that is already running.
    void Shake(glm::vec3 direction) override;
    void SetTileVisibility(bool show) override;
    void UpdateBlockViewWithPowerUp(BlockType powerUpType) override;
    void UpdateBorderView(SquareGridDirection connectedEdges) override;
    void SetSelectedTile(bool selected) override;
    void SetObscured(bool obscured, float duration) override;

    // ---- The pointer. The drags and the release of a press all come to the cell that was pressed.
    void OnPointerDown(const Engine::PointerEvent& event) override { OnPointerDown(event.HitObject); }
    void OnDrag(const Engine::PointerEvent& event) override { OnDrag(event.HitObject, event.WorldPosition); }
    void OnPointerUp(const Engine::PointerEvent& event) override;
    void OnPointerExit(const Engine::PointerEvent&) override { m_didDragExitBlockAfterDrag = true; }

    void OnPointerDown(const Ref<Engine::SceneObject>& go);
    void OnDrag(const Ref<Engine::SceneObject>& go, glm::vec3 hitPosition);
    /// A tap ends on `go` itself; a finger that has left the cell ends on whatever is under its ray.
    void OnPointerUp(const Ref<Engine::SceneObject>& go, glm::vec3 pointerPosition, bool useOffset);
    void TryStartDrag(const Ref<Engine::SceneObject>& target) const;
    void TryEndDrag(const Ref<Engine::SceneObject>& target) const;
    void ValidateDragPosition(const Ref<Engine::SceneObject>& target) const;

    /// Whether the finger has left this cell since it was pressed.
    bool DidDragExitBlockAfterDrag() const { return m_didDragExitBlockAfterDrag; }

private:
    void Awake() override;
    void OnDestroy() override { ResetVisuals(); }

    Task<> RepeatShake(glm::vec3 direction);
    void StartNudge(glm::vec3 reach);
    void StopShaking();
    void SetNudgeOffset(glm::vec3 offset) const;
    Task<> RevealAfter(float seconds);
    const Ref<Views::MatchableView>& BaseView() const { return m_matchableViews[BaseLayer]; }

    Ref<Engine::SceneObject> m_tile;  ///< the background
    Ref<Engine::SceneObject> m_content;
    Ref<Engine::SceneObject> m_glimmer;
    Ref<Engine::Template> m_hoverTileTemplate;
    SquareTileType m_squareTileType = SquareTileType::Grid;
    Ref<Engine::SpriteRenderer> m_darkSpriteOnCenter;
    Ref<Engine::SpriteRenderer> m_obscuredSprite;
    Ref<Views::PieceComposer> m_tileBorderPieceComposer;
    Ref<Views::PieceComposer> m_tileGlimmerPieceComposer;
    Ref<SquareGrid> m_parentGrid;
    Engine::Ease m_shakeEaseType = Engine::Ease::Linear;
    float m_shakeTime = 0.5f;
    float m_shakeStrength = 0.2f;        ///< how far a nudge goes, in world units
    float m_shakeRepeatInterval = 3.0f;  ///< from the start of one nudge to the next
    int m_x = 0;
    int m_y = 0;

    std::array<Ref<Views::MatchableView>, 2> m_matchableViews;  ///< by layer
    Event<> m_onBlockActivated;
    SquareGridDirection m_lastConnectedEdges = SquareGridDirection::None;
    bool m_didDragExitBlockAfterDrag = false;
    CancellationSource m_shaking;
    bool m_repeatShake = false;  ///< the nudge loop goes on while set
    Engine::Tween m_shakeTween;
};

}  // namespace Nalvo::PuzzleCore::Grid
