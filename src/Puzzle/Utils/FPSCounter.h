#pragma once

#include <array>

#include "Engine/Scene/Component.h"

namespace Nalvo::Puzzle::Utils {

/// Measures the real time that frames take, and sends an FPSSignal at the end of each.
class FPSCounter final : public Engine::Component {
public:
    static constexpr int CachedFrameTimeCount = 1000;
    static constexpr int ShowedFramesCount = 200;  ///< the latest frames among which the slowest is reported
    static constexpr int AveragedFramesCount = 10;
    static constexpr float TargetFrameRate = 60.0f;

private:
    struct FrameStats {
        static constexpr float TargetFrameTime = 1.0f / TargetFrameRate;

        void Record(double now);
        void Summarise();

        std::array<float, CachedFrameTimeCount> FrameTimeCache{};  ///< a ring
        double FrameStarted = 0.0;
        int CurrentFrame = 0;
        float AvgFps = 0.0f;
        float HighestFrameTime = 0.0f;
    };

    void Awake() override;
    void EndOfFrame() override;

    FrameStats m_fullStats;
};

}  // namespace Nalvo::Puzzle::Utils
