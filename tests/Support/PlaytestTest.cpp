/*
 * Plays the game through the text commands of the playtest driver. `Launch` must come first,
 * because it creates the driver that `UseLevel` and `Play` talk to.
 */
#include "Support/PlaytestTest.h"

#include <fstream>

#include "Support/EngineTest.h"

namespace Nalvo::Testing {

PlaytestTest::PlaytestTest() {
    Log::SetOutputLevel(Engine::LogLevel::Warning);
}

PlaytestTest::~PlaytestTest() {
    // Closes the game first, so that errors from its shutdown are in the log when it is checked.
    m_driver.reset();
    EXPECT_EQ(m_log.ErrorCount(), 0) << testing::PrintToString(m_log.Messages(Engine::LogLevel::Error));
}

void PlaytestTest::Launch(std::string_view mode, Playtest::SessionOptions options) {
    options.Mode = mode;
    options.ContentFolder = ContentFolder();
    // Each mode has its own folder, so launching a mode again finds what its last run saved.
    options.DataFolder = m_dataFolder.Path() / mode;
    m_driver.emplace(options);
}

void PlaytestTest::UseLevel(const Json& level) {
    const std::filesystem::path file = m_dataFolder.Path() / "level.json";
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // driver is told to read it.
    std::ofstream(file) << level;
    Play({"level " + file.string()});
}

Json PlaytestTest::Play(std::initializer_list<std::string> commands) {
    Json answer;
    Json events = Json::array();
    for (const std::string& command : commands) {
        answer = m_driver->Run(command);
        // The exception skips the remaining commands and fails the test unless it is caught.
        if (answer.contains("error")) throw std::runtime_error(command + ": " + answer["error"].get<std::string>());
        for (const Json& event : answer["events"]) events.push_back(event);
    }
    answer["events"] = events;
    return answer;
}

}  // namespace Nalvo::Testing
