#pragma once

#include "Engine/Scene/Component.h"
#include "Puzzle/Utils/Audio/AudioSignals.h"
#include "Puzzle/Utils/Haptics.h"
#include "PuzzleCore/Grid/Model/BlockType.h"

namespace Nalvo::PuzzleCore::Grid {

class SquareGrid;
struct CollapsedTilesInfo;

/// Makes the phone vibrate with the board's matches and power-ups, and answers the player's haptics switch.
class SquareGridHapticFeedback final : public Engine::Component {
public:
    /// The player's stored choice. Writing it leaves the device's switch to UpdateHapticsState.
    static bool MuteHaptics();
    static void SetMuteHaptics(bool isMuted);

    /// Switches vibrations on exactly when the device is good enough for them and the player wants them.
    static void UpdateHapticsState();

    void Describe(Engine::Fields& fields) override;

private:
    static void OnMuteSignal(const MuteSignal& data);

    void OnEnable() override;
    void OnDisable() override;
    void OnGridInitialized();
    void OnTilesCollapsed(const CollapsedTilesInfo& collapsedTilesInfo) const;
    void OnPowerUpActivation(BlockType powerUpType) const;

    Ref<SquareGrid> m_grid;
    HapticsEffect m_dragMatchEffect = HapticsEffect::Medium;
    HapticsEffect m_cascadeMatchEffect = HapticsEffect::Light;
    HapticsEffect m_bombPowerUpActivationEffect = HapticsEffect::Heavy;
    HapticsEffect m_rocketPowerUpActivationEffect = HapticsEffect::Heavy;
    float m_rocketPowerUpEffectAmplitude = 0.25f;
    float m_rocketPowerUpEffectFrequency = 0.0f;
    float m_rocketPowerUpEffectDuration = 1.0f;
};

}  // namespace Nalvo::PuzzleCore::Grid
