#pragma once

#include <initializer_list>
#include <optional>
#include <string>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "playtest/Driver.h"

namespace Nalvo::Testing {

using Playtest::Json;

/// The whole game under the playtest driver. The test fails if a command fails or the game logs an error.
class PlaytestTest : public testing::Test {
protected:
    PlaytestTest();
    ~PlaytestTest() override;

    /// Begins a run that has yet to `start`. Launching again is as closing the game and opening it on the same data.
    void Launch(std::string_view mode, Playtest::SessionOptions options = {});

    /// Has the run play this level text as its only level.
    void UseLevel(const Json& level);

    /// Runs commands, and gives the answer to the last with the events of all.
    Json Play(std::initializer_list<std::string> commands);

    Engine::LogRecorder m_log;
    Engine::TemporaryFolder m_dataFolder;
    std::optional<Playtest::Driver> m_driver;
};

}  // namespace Nalvo::Testing
