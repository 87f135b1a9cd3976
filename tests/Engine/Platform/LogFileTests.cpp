/*
 * Checks where LogFile writes the lines of Log while it lives, how it moves the files of earlier
 * runs along, and who may read them. A LogFile takes over the log when it is made and lets go when
 * it is destroyed, so the scopes in these tests decide which file a line lands in. The newest run
 * is in game.log and older ones are in game.1.log and game.2.log; a copy started while another
 * LogFile holds the folder writes to game.other.log instead.
 */
#include "Engine/Platform/LogFile.h"

#include <optional>

#include "Engine/Core/Format.h"
#include "Engine/Platform/Files.h"
#include "Engine/Platform/TemporaryFolder.h"
#include "Support/EngineTest.h"

namespace Nalvo::Engine {
namespace {

namespace fs = std::filesystem;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

// The mask also keeps the set-user-ID, set-group-ID and sticky bits, so a comparison with
// owner_all fails if one of them is set.
fs::perms Permissions(const fs::path& path) {
    return fs::status(path).permissions() & fs::perms::mask;
}

TEST(LogFile, KeepsTheLastThreeRunsForItsUserAlone) {
    const TemporaryFolder temporary;
    const fs::path folder = temporary.Path() / "state" / "game";
    // Each turn destroys its LogFile before the next begins, as if a game had ended. Four runs are
    // one more than is kept: run 4 ends in game.log, 3 in game.1.log, 2 in game.2.log, and run 1
    // is gone.
    for (int run = 1; run <= 4; ++run) {
        const LogFile file(folder, "game");
        Log::Warning("run {0}", run);
    }
    Log::Info("after the last run");

    const std::string latest = ReadWholeFile(folder / "game.log");
    EXPECT_THAT(latest, EndsWith(" warning: run 4\n"));
    EXPECT_THAT(latest, Not(HasSubstr("after the last run"))) << "the log goes to standard error alone again";
    EXPECT_THAT(ReadWholeFile(folder / "game.1.log"), HasSubstr("run 3"));
    EXPECT_THAT(ReadWholeFile(folder / "game.2.log"), HasSubstr("run 2"));
    EXPECT_FALSE(fs::exists(folder / "game.3.log"));

    // Neither "state" nor "game" existed before, so both must be made for the owner alone, not
    // just the innermost one.
    for (const fs::path& made : {folder.parent_path(), folder}) EXPECT_EQ(Permissions(made), fs::perms::owner_all);
    for (const char* name : {"game.log", "game.1.log", "game.2.log"}) {
        EXPECT_EQ(Permissions(folder / name), fs::perms::owner_read | fs::perms::owner_write) << name;
    }
}

TEST(LogFile, TightensAFolderThatOthersCouldRead) {
    const TemporaryFolder folder;
    fs::permissions(folder.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    const LogFile file(folder.Path(), "game");
    EXPECT_EQ(Permissions(folder.Path()), fs::perms::owner_all);
}

TEST(LogFile, AFullFileStartsOverAndKeepsTheLatestLines) {
    // Forty lines do not fit in 300 bytes, so the file has to start over at least once. The limit
    // includes the note about the dropped lines.
    constexpr std::size_t MaxBytes = 300;
    const TemporaryFolder folder;
    const LogFile file(folder.Path(), "game", MaxBytes);
    for (int line = 1; line <= 40; ++line) Log::Info("line {0}", line);

    const std::string text = ReadWholeFile(file.Path());
    EXPECT_LE(text.size(), MaxBytes);
    EXPECT_THAT(text, HasSubstr("The lines before were dropped"));
    EXPECT_THAT(text, EndsWith(" info: line 40\n"));
    EXPECT_THAT(text, Not(HasSubstr("line 1\n")));
}

TEST(LogFile, CopiesStartedBesideARunningGameTakeNothingFromItsLog) {
    const TemporaryFolder folder;
    ReplaceFile(folder.Path() / "game.log", "the run before\n");
    // An optional lets the test end the running game before the function ends, which the check of
    // the next game below needs.
    std::optional<LogFile> running(std::in_place, folder.Path(), "game");
    Log::Info("the running game's line");
    for (int copy = 1; copy <= 3; ++copy) {
        const LogFile beside(folder.Path(), "game");
        EXPECT_EQ(beside.Path(), folder.Path() / "game.other.log");
        Log::Error("copy {0} is refused", copy);
        EXPECT_THAT(ReadWholeFile(beside.Path()), HasSubstr(Format("copy {0} is refused", copy)));
    }
    running.reset();

    EXPECT_THAT(ReadWholeFile(folder.Path() / "game.log"), HasSubstr("the running game's line"));
    EXPECT_THAT(ReadWholeFile(folder.Path() / "game.log"), Not(HasSubstr("refused")));
    // Three copies came and went, yet the files moved along once, when the running game started.
    // Had a copy moved them too, "the run before" would be in game.2.log or gone.
    EXPECT_EQ(ReadWholeFile(folder.Path() / "game.1.log"), "the run before\n");
    EXPECT_FALSE(fs::exists(folder.Path() / "game.2.log"));
    EXPECT_EQ(Permissions(folder.Path() / "game.other.log"), fs::perms::owner_read | fs::perms::owner_write);

    const LogFile next(folder.Path(), "game");
    EXPECT_EQ(next.Path(), folder.Path() / "game.log") << "the next game keeps the runs' files once more";
    EXPECT_THAT(ReadWholeFile(folder.Path() / "game.1.log"), HasSubstr("the running game's line"));
}

TEST(LogFile, CutsALongMessageToAnExcerpt) {
    const TemporaryFolder folder;
    const LogFile file(folder.Path(), "game");
    LogRecorder log;
    // The é takes two bytes in UTF-8 and ends a text of over a million bytes, far beyond
    // Log::LongestMessage.
    const std::string answer = "{\"SurveyParameters\": \"" + std::string(1'000'000, 'a') + "é";
    Log::Error("The configuration cannot be read: {0}", answer);

    const std::string text = ReadWholeFile(file.Path());
    // The 100 bytes leave room for what the file adds around the excerpt, such as the level; the
    // recorder's message below gets 40.
    EXPECT_LT(text.size(), Log::LongestMessage + 100);
    EXPECT_THAT(text, HasSubstr("bytes left out)\n"));
    ASSERT_EQ(log.Messages(LogLevel::Error).size(), 1u);
    EXPECT_LE(log.Messages(LogLevel::Error)[0].size(), Log::LongestMessage + 40);
    // Never half a character.
    EXPECT_EQ(Log::ExcerptOf(std::string(Log::LongestMessage - 1, 'a') + "éé").substr(Log::LongestMessage - 1, 3), "…");
}

TEST(LogFile, NamesTheFolderThatItCannotMake) {
    const TemporaryFolder folder;
    ReplaceFile(folder.Path() / "taken", "not a folder");
    // "taken" is a plain file, so no folder can be made below it. The lambda delays the
    // construction until the matcher can catch what it throws.
    EXPECT_THAT([&] { LogFile(folder.Path() / "taken" / "game", "game"); },
                testing::ThrowsMessage<std::system_error>(HasSubstr("taken")));
}

}  // namespace
}  // namespace Nalvo::Engine
