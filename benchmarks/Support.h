#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "Engine/Platform/TemporaryFolder.h"
#include "playtest/Driver.h"

namespace Nalvo::Benchmarks {

using Playtest::Json;

/// A run of the whole game on the headless platform, driven by playtest's commands.
class GameRun {
public:
    explicit GameRun(std::string_view mode);

    /// Carries out one command; a failed one ends the benchmark with its message.
    Json Do(const std::string& command);

    /// Has the run play this level as its only one. Call it before `start`.
    void UseLevel(const Json& level);

    Playtest::Session& GetSession() { return m_driver.GetSession(); }

private:
    Engine::TemporaryFolder m_folder;
    Playtest::Driver m_driver;
};

/// A full board of `size` by `size` cells on which no two neighbours share a colour, so nothing is ready to clear.
Json FullBoardLevel(int size);

/// Reports frame times, in milliseconds: their median, 99th percentile and longest, and their count.
void ReportFrames(benchmark::State& state, std::vector<double> seconds);

}  // namespace Nalvo::Benchmarks
