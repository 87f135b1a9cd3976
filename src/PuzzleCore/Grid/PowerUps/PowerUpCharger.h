#pragma once

#include <optional>
#include <vector>

#include "Engine/Animation/Tween.h"
#include "PuzzleCore/Grid/SquareGrid.h"

namespace Nalvo::Engine {
class Image;
class Sprite;
}  // namespace Nalvo::Engine

namespace Nalvo::PuzzleCore::Grid {

struct BlocksCollectedSignal;
class PowerUpChargerHandler;

/// A meter that counts collected blocks of one type, and sets off the best power-up that the count has reached.
/// It counts from its start on, so it belongs on an object that is active whether or not the meter shows.
class PowerUpCharger final : public Engine::Component {
public:
    /// Where the blocks are counted: as the stacks storage collects them, or as they leave the board.
    enum class CollectType { Stacks, Collapses };

    struct PowerUpThreshold {
        void Describe(Engine::Fields& fields);

        int threshold = 0;
        BlockType powerUpType = BlockType::Invalid;
    };

    void Describe(Engine::Fields& fields) override;
    void Validate() const override;

    const Ref<Engine::Sprite>& PowerUpSprite() const { return m_powerUpSprite; }
    int PowerUpChargerIndex() const { return m_powerUpChargerIndex; }
    int CollectedAmount() const { return m_collectedAmount; }

    /// Whether it is armed, and waits for a cell.
    bool IsActivated() const { return m_activated; }

    // The highest threshold that an amount reaches, and the first that it does not. Both are `Invalid` for none.
    PowerUpThreshold GetCurrentPowerUp(int collectedAmount) const;
    PowerUpThreshold NextPowerUpThreshold(int collectedAmount) const;

    /// `Invalid` below the first threshold.
    BlockType GetCurrentPowerUpType() const;
    BlockType GetFirstPowerUpType() const { return m_powerUpsToSpawn.front().powerUpType; }

    // ---- Use. The charge is spent even when it has reached no power-up.

    /// Answers a tap: on its button, which is at (-1, index), or on a cell. Where the rules let the player choose the
    /// cell, the button arms and disarms it.
    void Activate(int x, int y);
    void TryCreatePowerUp();
    void TryCreatePowerUpAt(int x, int y);

    /// Puts a power-up onto the board in place of a random colour block, without setting it off.
    void CreatePowerUp(const PowerUpThreshold& powerUpToSpawn);

    // ---- Visuals

    void UpdateProgressBar(bool updateImmediately);
    void UpdatePowerUpVisuals() const;
    void UpdateCustomIcons(float charged) const;
    void DimBackground(bool dim) const;

    /// Shows the power-up that is reached under an object, and gives the view; empty when none is.
    Ref<Engine::SceneObject> PrepareDragShape(const Ref<Engine::SceneObject>& container) const;

private:
    static int GetChargeState(float charged);

    void Start() override;
    void Update() override;

    void OnGridInitialized();
    void OnGameTickAction(GameTickAction tickAction) const;
    void OnStackCollected(const BlocksCollectedSignal& data);
    void OnTilesCollapsed(const CollapsedTilesInfo& collapsedTilesInfo);
    void FlyToGaps(const BlockList& fendles) const;

    void Arm();
    void Disarm();
    std::optional<GridCoordinate> FindRandomCell() const;
    BlockType ChoosePowerUpType() const;
    void HideInstantPowerUpVisuals() const;

    Ref<SquareGrid> m_grid;
    Ref<PowerUpChargerHandler> m_powerUpChargerHandler;  ///< none in a mode without a launcher
    Ref<Engine::SceneObject> m_poweUpButtonTransform;    ///< pulses while it is armed
    Ref<Engine::Image> m_progressBar;
    Ref<Engine::SceneObject> m_powerUpVisualContainer;
    Ref<Engine::Template> m_powerUpChargedNotificationTemplate;
    Ref<Engine::SceneObject> m_shade;
    Ref<Engine::SceneObject> m_instantPowerUpVisuals;
    std::vector<Ref<Engine::SceneObject>> m_customPowerUpIcons;  ///< for a low, a half and a full charge
    Ref<Engine::Sprite> m_powerUpSprite;                         ///< what the launcher is loaded with
    std::vector<PowerUpThreshold> m_powerUpsToSpawn;             ///< by rising threshold
    BlockType m_blockTypeToCollect = BlockType::RandomBlock;     ///< which, for stacks, means any
    CollectType m_collectType = CollectType::Stacks;
    int m_powerUpChargerIndex = -1;

    int m_collectedAmount = 0;
    float m_targetVisualCharge = 0.0f;
    BlockType m_currentPowerUpType = BlockType::Empty;
    Engine::Tween m_powerUpPulseTween;
    bool m_activated = false;
};

NALVO_ENUM_NAMES(PowerUpCharger::CollectType, Stacks, Collapses)

}  // namespace Nalvo::PuzzleCore::Grid
