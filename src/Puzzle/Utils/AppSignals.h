#pragma once

#include "Puzzle/Utils/Signals.h"

namespace Nalvo::Puzzle::Utils {

/// The back key went down in this frame.
struct BackButtonPressedSignal : ISignal {};

/// The screen's size or safe area changed a frame ago, so the canvases already have their new size.
struct ScreenDimensionsChangedSignal : ISignal {};

/// The frame-rate meter's reading, sent at the end of every frame.
struct FPSSignal : ISignal {
    FPSSignal(float averageFps, float highestFrameTime) : AverageFps(averageFps), HighestFrameTime(highestFrameTime) {}

    float AverageFps;
    float HighestFrameTime;  ///< seconds
};

}  // namespace Nalvo::Puzzle::Utils
