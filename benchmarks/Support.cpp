/*
 * Drives the game by text commands and turns frame times into benchmark counters. Each run keeps
 * its data and any level given as JSON in its own temporary folder, and the level reaches the game
 * as a file named in a command. An error in an answer becomes an exception.
 */
#include "benchmarks/Support.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "App/Options.h"
#include "Engine/Core/Log.h"

namespace Nalvo::Benchmarks {

namespace {

Playtest::SessionOptions OptionsFor(std::string_view mode, const std::filesystem::path& dataFolder) {
    Log::SetOutputLevel(Engine::LogLevel::Warning);
    return {.Mode = std::string(mode), .ContentFolder = App::FindContentFolder(), .DataFolder = dataFolder / mode};
}

// Needs a sorted, non-empty list. The index is rounded down: of 10 times, 0.99 gives 8.91, so the
// second longest.
double Percentile(const std::vector<double>& sorted, double fraction) {
    return sorted[static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1))];
}

}  // namespace

// The folder is declared before the driver, so its path exists here and it outlives the driver.
GameRun::GameRun(std::string_view mode) : m_driver(OptionsFor(mode, m_folder.Path())) {}

Json GameRun::Do(const std::string& command) {
    Json answer = m_driver.Run(command);
    if (answer.contains("error")) throw std::runtime_error(command + ": " + answer["error"].get<std::string>());
    return answer;
}

void GameRun::UseLevel(const Json& level) {
    const std::filesystem::path file = m_folder.Path() / "level.json";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // command names it.
    std::ofstream(file) << level;
    Do("level " + file.string());
}

Json FullBoardLevel(int size) {
    Json blocks = Json::array();
    for (int y = 0; y < size; ++y) {
        // A step right adds 1 and a step down adds 2, modulo 4: rows begin 1 2 3 4, then 3 4 1 2.
        for (int x = 0; x < size; ++x) blocks.push_back((x + 2 * y) % 4 + 1);
    }
    Json spawns = Json::array();
    for (int type = 1; type <= 4; ++type) spawns.push_back({{"SpawnType", type}, {"SpawnWeight", 100}});
    return {
        {"RuleIndex", 0},
        {"Goals", {{{"GoalType", 5}, {"CollectAmount", 1}}}},
        {"Grid", {{"MovesAmount", 99}, {"GridWidth", size}, {"GridHeight", size}, {"GridBlocks", blocks}}},
        {"SpawnParameters", spawns},
    };
}

void ReportFrames(benchmark::State& state, std::vector<double> seconds) {
    if (seconds.empty()) {
        state.SkipWithError("no frame ran");
        return;
    }
    std::ranges::sort(seconds);
    state.counters["median_ms"] = Percentile(seconds, 0.5) * 1e3;
    state.counters["p99_ms"] = Percentile(seconds, 0.99) * 1e3;
    state.counters["max_ms"] = seconds.back() * 1e3;
    state.counters["frames"] = static_cast<double>(seconds.size());
}

}  // namespace Nalvo::Benchmarks
