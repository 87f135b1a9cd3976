#pragma once

#include <string_view>
#include <vector>

#include "Engine/Scene/Component.h"
#include "Engine/Tasks/Task.h"
#include "PuzzleCore/Grid/IBoardBlockView.h"
#include "PuzzleCore/Grid/Model/BlockType.h"
#include "PuzzleCore/Grid/Shape/IDropPreview.h"

namespace Nalvo::Engine {
class AnimationPlayer;
class Skeleton;
class Template;
}  // namespace Nalvo::Engine

namespace Nalvo::PuzzleCore::Grid {

class IGrid;
class ITile;
class SquareGrid;

/// The view of a power-up: on the board, in the queue, under the finger with a preview of its reach, and going off.
class ExplosiveView final : public Engine::Component, public IBoardBlockView, public Shape::IDropPreview {
public:
    void Describe(Engine::Fields& fields) override;

    void Setup(const Ref<IGrid>& squareGrid) override;
    void RegisterTile(const Ref<ITile>& tile) override;
    void OnBlockActivated();

    /// Shows what a drop on a tile would reach: as the override type unless that is `Empty`, else as the tile's type.
    void PlayPreview(const Ref<ITile>& onTile, BlockType overrideEffectBlockType, bool isValidDropPosition,
                     bool isTutorialActive);
    void StopPreview();

    void PreviewDropOn(const Ref<ITile>& onTile, BlockType powerUp, bool isValidDropPosition,
                       bool isTutorialActive) override;

    /// Goes off, and destroys the view's object when all has played. Times are in seconds from now.
    Task<> PlayActivateAndDestroy(BlockType powerUpType, float activationDuration, float explosionEffectDelay);

    /// The preview for the rules' shape of a bomb. Other types have none of this kind.
    Ref<Engine::Template> GetIndicationVfxTemplate(BlockType powerUpType) const;
    Ref<Engine::Template> GetActivationVfxTemplate(BlockType powerUpType) const;
    /// For a bomb, the previews of its three shapes and then their explosions; for a colour bomb, a beam per colour.
    const std::vector<Ref<Engine::Template>>& ExtraVfxTemplates() const { return m_extraVfxTemplates; }

    // A view starts with its spawn animation, unless it has been told otherwise.
    void PlayIdleAnimationOnStart();
    void PlayTriggeredAnimationOnStart();

    void PlayAnimIdle() { SetAnimation(0, "Idle", true); }
    void PlayAnimTriggered() { SetAnimation(0, "Triggered", false); }
    void PlayAnimSpawn();
    void PlayAnimActivation() { SetAnimation(0, "Activation", false); }
    void PlayAnimMerge() { SetAnimation(0, "Merge", false); }
    void PlayAnimMergeActivation() { SetAnimation(0, "MergeActivation", false); }

    // These go to the clip player where there is one, which ignores all but the name, and otherwise to every skeleton.
    void SetAnimation(int track, std::string_view animationName, bool loop);
    void AddAnimation(int track, std::string_view animationName, bool loop, float delay);
    void HideSkeleton();

private:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    const std::vector<Ref<Engine::Skeleton>>& Skeletons();
    Ref<Engine::Template> ChoosePreview(const ITile& onTile, BlockType overrideType) const;
    Ref<Engine::Template> BombEffect(BlockType powerUpType, int firstIndex) const;
    Ref<Engine::SceneObject> CreateContainer(std::string name) const;

    Ref<Engine::AnimationPlayer> m_animation;
    std::vector<Ref<Engine::Skeleton>> m_skeletonAnimations;  ///< those below it, unless given
    Ref<Engine::Template> m_IndicationVFX;                    ///< without it there is no preview at all
    Ref<Engine::Template> m_activationVFX;
    std::vector<Ref<Engine::Template>> m_extraVfxTemplates;
    float m_destroyActivationVfxAfterSeconds = 0.5f;
    bool m_playIdleAnimationOnStart = false;
    bool m_playTriggeredAnimationOnStart = false;

    Ref<SquareGrid> m_grid;
    Ref<ITile> m_parentTile;
    Ref<Engine::SceneObject> m_indicationVfxContainer;
    bool m_isGoingOff = false;
};

}  // namespace Nalvo::PuzzleCore::Grid
