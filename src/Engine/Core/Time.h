#pragma once

#include <cstdint>
#include <functional>

/// The clocks of a run. Game time and real time are in seconds and stand still within a frame.
namespace Nalvo::Engine::Time {

/// Game time: the frames' steps added up, each multiplied by the time scale.
double Now();

/// This frame's step of game time.
float Delta();

/// Real time since the run began, whatever the time scale.
double RealNow();

/// The number of this frame, counted from 1; 0 before the first.
std::int64_t FrameCount();

float Scale();

/// Sets the pace of game time, from 0 (stopped) to 100.
void SetScale(float scale);

/// The device's clock as whole seconds since 1970, in UTC. It can jump, also backwards.
std::int64_t UnixSeconds();

/// Starts a run: every clock goes back to zero and the scale to 1.
void Restart(std::function<std::int64_t()> wallClock);

/// Begins a frame at this real time.
void BeginFrame(double realNow);

}  // namespace Nalvo::Engine::Time

namespace Nalvo {
namespace Time = Engine::Time;
}
