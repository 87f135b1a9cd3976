/*
 * Times each frame from one EndOfFrame to the next, keeps the times in a ring, and sends the
 * average rate and the slowest frame.
 */
#include "Puzzle/Utils/FPSCounter.h"

#include <algorithm>

#include "Engine/Core/Time.h"
#include "Puzzle/Utils/AppSignals.h"

namespace Nalvo::Puzzle::Utils {

void FPSCounter::Awake() {
    // A full ring of target times makes the first averages plausible. With zeros, a first frame of
    // 0.02 s would report 10 / 0.02 = 500 fps.
    m_fullStats.FrameTimeCache.fill(FrameStats::TargetFrameTime);
    m_fullStats.FrameStarted = Time::RealNow();
}

void FPSCounter::EndOfFrame() {
    m_fullStats.Record(Time::RealNow());
    Signals::Send(FPSSignal{m_fullStats.AvgFps, m_fullStats.HighestFrameTime});
}

void FPSCounter::FrameStats::Record(double now) {
    FrameTimeCache[CurrentFrame] = static_cast<float>(now - FrameStarted);
    FrameStarted = now;
    // Must come before the index moves on, since Summarise counts back from CurrentFrame as the
    // newest entry.
    Summarise();
    CurrentFrame = (CurrentFrame + 1) % CachedFrameTimeCount;
}

void FPSCounter::FrameStats::Summarise() {
    float latestTotal = 0.0f;
    HighestFrameTime = 0.0f;
    for (int age = 0; age < ShowedFramesCount; ++age) {
        // Adding the count keeps the index from going negative: at CurrentFrame 0, age 1 reads
        // entry 999.
        const float frameTime = FrameTimeCache[(CurrentFrame - age + CachedFrameTimeCount) % CachedFrameTimeCount];
        if (age < AveragedFramesCount) latestTotal += frameTime;
        HighestFrameTime = std::max(HighestFrameTime, frameTime);
    }
    // Frames over total time, not a mean of rates: ten frames in 0.2 s give 50.
    AvgFps = AveragedFramesCount / latestTotal;
}

}  // namespace Nalvo::Puzzle::Utils
