/*
 * Makes a relaunch fail and checks that the same driver answers later commands with an error
 * instead of breaking off, and that it can relaunch into the level once the data folder is back.
 */
#include <filesystem>
#include <fstream>

#include "Support/PlaytestTest.h"

namespace Nalvo::Testing {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

class PlaytestDriver : public PlaytestTest {};

TEST_F(PlaytestDriver, AnswersEachCommandAfterARelaunchThatFailedWithTheReasonAndCanTryAgain) {
    Launch("merge");
    Play({"start"});
    // The data folder becomes a file, which no game can keep its progress in.
    const fs::path folder = m_dataFolder.Path() / "merge";
    const fs::path aside = m_dataFolder.Path() / "aside";
    // The progress is moved rather than deleted, so the last relaunch finds the started game
    // again.
    fs::rename(folder, aside);
    std::ofstream(folder) << "not a folder";

    EXPECT_THAT(m_driver->Run("relaunch").value("error", ""), HasSubstr(folder.string()));
    for (const char* command : {"state", "tap 0 0", "auto"}) {
        EXPECT_THAT(m_driver->Run(command).value("error", ""), HasSubstr("not running")) << command;
    }

    fs::remove(folder);
    fs::rename(aside, folder);
    EXPECT_EQ(Play({"relaunch"})["screen"], "level");
}

}  // namespace
}  // namespace Nalvo::Testing
