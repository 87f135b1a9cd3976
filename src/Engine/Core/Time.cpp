/*
 * Keeps the clocks in one state, which `BeginFrame` moves on and the getters read.
 */
#include "Engine/Core/Time.h"

#include <algorithm>

namespace Nalvo::Engine::Time {

namespace {

/// After a stall or a pause the game goes on from where it was, rather than leaping ahead.
constexpr double LongestStep = 1.0 / 3.0;
constexpr float LargestScale = 100.0f;

struct Clocks {
    double Game = 0.0;
    double Real = 0.0;
    float Step = 0.0f;
    float Scale = 1.0f;
    std::int64_t Frame = 0;
    std::function<std::int64_t()> Wall;
};

Clocks s_clocks;

}  // namespace

double Now() {
    return s_clocks.Game;
}

float Delta() {
    return s_clocks.Step;
}

double RealNow() {
    return s_clocks.Real;
}

std::int64_t FrameCount() {
    return s_clocks.Frame;
}

float Scale() {
    return s_clocks.Scale;
}

void SetScale(float scale) {
    // The comparison is false for "not a number", so that stops the game time as well.
    s_clocks.Scale = scale > 0.0f ? std::min(scale, LargestScale) : 0.0f;
}

std::int64_t UnixSeconds() {
    return s_clocks.Wall ? s_clocks.Wall() : 0;
}

void Restart(std::function<std::int64_t()> wallClock) {
    s_clocks = {.Wall = std::move(wallClock)};
}

void BeginFrame(double realNow) {
    // If 2 s pass at scale 0.5, the step is cut to 1/3 s and then halved: game time gains about
    // 0.167 s, real time the full 2. A real time that runs backwards gives a step of 0.
    const double step = std::clamp(realNow - s_clocks.Real, 0.0, LongestStep) * s_clocks.Scale;
    s_clocks.Real = realNow;
    s_clocks.Game += step;
    s_clocks.Step = static_cast<float>(step);
    ++s_clocks.Frame;
}

}  // namespace Nalvo::Engine::Time
