#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "PuzzleCore/Grid/IPowerUpChargerHandler.h"
#include "PuzzleCore/Grid/SquareGrid.h"

namespace Nalvo::Engine {
class AnimationPlayer;
class Image;
}  // namespace Nalvo::Engine

namespace Nalvo::PuzzleCore::Grid {

class BlockTypeToTemplateContainer;
class PowerUpAreaVisualiser;
class PowerUpCharger;

/// The launcher of the shape hand. When the board has come to rest it raises the vangle in place of the hand, loaded
/// with the fendle of a charger whose shot is ready, and lowers it once the player has aimed and shot.
class PowerUpChargerHandler final : public Engine::Component, public IPowerUpChargerHandler {
public:
    void Describe(Engine::Fields& fields) override;
    void Validate() const override;

    const std::vector<Ref<PowerUpCharger>>& PowerUpChargers() const { return m_powerUpChargers; }

    void EnqueueActivePowerUpCharger(int index) { m_instantPowerUpQueue.push_back(index); }

    /// Whether a shot is loaded, or waits to be.
    bool HasShot() const override { return HasActivePowerUpCharger() || !m_instantPowerUpQueue.empty(); }

    /// Forgets the loaded shot and those that wait.
    void Clear();

    /// Loads a charger's shot. The vangle comes up as soon as the board waits for the aim.
    void SetActivePowerUpCharger(int index);
    bool HasActivePowerUpCharger() const override { return m_activePowerUpCharger >= 0; }
    Ref<PowerUpCharger> CurrentPowerUpCharger() const;

    /// The loaded charger's own power-up; `Invalid` when none is loaded.
    BlockType GetCurrentPowerUpType() const;

    /// What the loaded shot will go off as under the rules in force.
    BlockType GetShotType() const;

    /// Outlines what a shot at a cell would clear.
    void VisualiseCurrentPowerUpAt(int x, int y, bool enableVangleConfirmation) const;

    /// Shoots. A shot at (-1, -1) is spent on nothing.
    void ActivateCurrentPowerUpAt(int x, int y);

    /// Whether a shot is under way.
    bool IsPlayingAnimation() const { return m_isPlayingAnimation; }

    void EnableVangle(bool enable);
    void SetTipText(const std::string& tipText) const;

private:
    void Awake() override;

    void OnGridInitialized();
    void OnGameTickAction(GameTickAction tickAction);

    Task<> ShowVangleAsync();
    Task<> ShootAndHideVangleAsync(int x, int y);
    Task<> PlayAnimationAsync(std::string_view animationName);
    void ShowFlier(int x, int y) const;
    void Lower();
    std::string TipFor(BlockType shotType) const;

    Ref<SquareGrid> m_grid;
    std::vector<Ref<PowerUpCharger>> m_powerUpChargers;
    Ref<BlockTypeToTemplateContainer> m_flierTemplates;
    Ref<Engine::SceneObject> m_shade;
    Ref<Engine::AnimationPlayer> m_powerUpVangleAnimation;  ///< its parent is the whole launcher
    Ref<Engine::Image> m_vangleFendleImage;
    Ref<PowerUpAreaVisualiser> m_powerUpAreaVisualiser;
    Ref<Engine::SceneObject> m_playerHandCanvas;
    Ref<Engine::Text> m_messageText;
    std::string m_rowChargeText;
    std::string m_columnChargeText;
    std::string m_crossChargeText;
    std::string m_secondPhaseText;  ///< asks for the tap that confirms an aim

    std::deque<int> m_instantPowerUpQueue;
    int m_activePowerUpCharger = -1;
    bool m_vangleActive = false;
    bool m_isPlayingAnimation = false;
};

}  // namespace Nalvo::PuzzleCore::Grid
