#pragma once

namespace Nalvo::Engine {

enum class HapticPreset { Selection, LightImpact, MediumImpact, HeavyImpact, RigidImpact };

/// A steady vibration.
struct Vibration {
    float Amplitude = 0.0f;  ///< from 0 to 1
    float Frequency = 0.0f;  ///< from 0, a rumble, to 1, a buzz
    float Seconds = 0.0f;

    static Vibration Of(HapticPreset preset);

    bool operator==(const Vibration&) const = default;
};

struct HapticsCapabilities {
    bool IsSupported = false;
    bool MeetsAdvancedRequirements = false;
    bool HasAmplitudeModulation = false;
    bool HasFrequencyModulation = false;
};

/// The vibration motor, behind one global switch. Where there is none, nothing plays.
class HapticsDevice {
public:
    virtual ~HapticsDevice() = default;

    virtual HapticsCapabilities Capabilities() = 0;

    bool IsEnabled() const { return m_isEnabled; }
    void SetEnabled(bool isEnabled);

    void Play(HapticPreset preset) { Play(Vibration::Of(preset)); }
    void Play(const Vibration& vibration);
    virtual void Stop() = 0;

private:
    virtual void Start(const Vibration& vibration) = 0;

    bool m_isEnabled = true;
};

}  // namespace Nalvo::Engine
