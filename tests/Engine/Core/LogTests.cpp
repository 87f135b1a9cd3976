/*
 * Logs to a file in a temporary folder and reads back what was written: repeated lines are folded
 * into a count, errors appear in plain words, and a file that can grow no further is reported on
 * standard error. Recorders listen beside the file and see every message unfolded.
 */
#include "Engine/Core/Log.h"

#include <csignal>

#include <sys/resource.h>

#include "Engine/Platform/Files.h"
#include "Engine/Platform/LogFile.h"
#include "Engine/Platform/TemporaryFolder.h"
#include "Support/EngineTest.h"

namespace Nalvo::Engine {
namespace {

using testing::HasSubstr;

/// The log's lines after their date, time and level.
std::vector<std::string> MessagesIn(const std::string& text) {
    std::vector<std::string> messages;
    for (const auto line : std::views::split(std::string_view(text), '\n')) {
        const std::string_view whole(line.begin(), line.end());
        // The first colon followed by a space ends the prefix; the colons within a time have no
        // space after them. Pieces without one, such as the empty one after the last newline, are
        // dropped.
        if (const std::size_t colon = whole.find(": "); colon != std::string_view::npos) {
            messages.emplace_back(whole.substr(colon + 2));
        }
    }
    return messages;
}

TEST(Log, AFaultThatComesAgainAndAgainIsWrittenOnceWithHowOftenItCame) {
    const TemporaryFolder folder;
    const LogRecorder recorder;
    {
        // The inner scope ends the log file before it is read, and by then the count of the last
        // repeats must have been written.
        const LogFile file(folder.Path(), "game");
        // One line is written and four are counted.
        for (int frame = 0; frame < 5; ++frame) Log::Error("Could not draw the moon");
        Log::Info("Level 2");
        Log::Error("Could not draw the moon");
        Log::Error("Could not draw the moon");
    }
    EXPECT_THAT(MessagesIn(ReadWholeFile(folder.Path() / "game.log")),
                testing::ElementsAre("Could not draw the moon", "The line above came 4 more times", "Level 2",
                                     "Could not draw the moon", "The line above came 1 more times"));
    // Five before the other message and two after it.
    EXPECT_EQ(recorder.ErrorCount(), 7) << "recorders count every one";
}

TEST(Log, AnErrorIsLoggedInWordsWithoutTheTypeOfTheError) {
    const LogRecorder recorder;
    Log::Exception(std::system_error(EAGAIN, std::generic_category(), "Could not start a thread for the stand-in"));
    EXPECT_THAT(recorder.Messages(LogLevel::Error),
                testing::ElementsAre(testing::StartsWith("Could not start a thread for the stand-in: ")));
}

TEST(LogFile, SaysOnStandardErrorOnceThatItCannotBeWritten) {
    const TemporaryFolder folder;
    const LogFile file(folder.Path(), "game");
    // A hundred lines of some 40 characters are well over 2048 bytes, so the limit set below is
    // already passed.
    for (int line = 0; line < 100; ++line) Log::Info("line {0} of the log before the disk fills", line);
    // The file may grow no further, and what standard error is caught in has room.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    // SIGXFSZ would end the process by default. While it is ignored, a write past the limit simply
    // fails, which is what the log must notice.
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    // Only the soft limit is lowered. The hard one stays, as an ordinary process could not raise
    // it again afterwards.
    const rlimit noRoom{2048, usual.rlim_max};
    setrlimit(RLIMIT_FSIZE, &noRoom);
    testing::internal::CaptureStderr();
    Log::Error("first");
    Log::Error("second");
    const std::string said = testing::internal::GetCapturedStderr();
    // The limit and the signal's handler belong to the whole process, so both are put back for the
    // tests that follow.
    setrlimit(RLIMIT_FSIZE, &usual);
    std::signal(SIGXFSZ, handler);

    const std::string hint = "The log cannot be written to " + file.Path().string();
    EXPECT_THAT(said, HasSubstr(hint));
    // The first and the last place it is found are the same, so it was said exactly once.
    EXPECT_EQ(said.find(hint), said.rfind(hint)) << said;
    EXPECT_THAT(said, HasSubstr("second")) << "the log goes on on standard error";
}

}  // namespace
}  // namespace Nalvo::Engine
