/*
 * Checks how a web address is handed to the system's opener: written into a private page, of which
 * the opener is told only the file name. A small shell script stands in for the opener and leaves
 * its arguments and the page's content behind for the tests to read. Further tests cover clearing
 * the pages of ended games, and the messages when a page cannot be opened, whether at once or only
 * after Open has returned.
 */
#include "Engine/Platform/BrowserOpener.h"

#include <chrono>
#include <thread>

#include <unistd.h>

#include "Engine/Core/Format.h"
#include "Engine/Platform/Files.h"
#include "Engine/Platform/Process.h"
#include "Engine/Platform/TemporaryFolder.h"
#include "Support/EngineTest.h"

namespace Nalvo::Engine {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::Not;

// Holds a quote, angle brackets and an ampersand, which must be escaped within the page, and a
// token that must not turn up in any message.
constexpr const char* Address = "https://privacy.test/privacyweb/index.html?token=t0ken&appId=app\"<x>";

fs::perms Permissions(const fs::path& path) {
    return fs::status(path).permissions() & fs::perms::mask;
}

/// An opener that writes its arguments and what it read of the page beside itself, then ends with `status` after
/// `seconds`.
fs::path OpenerIn(const fs::path& folder, int status = 0, double seconds = 0) {
    const fs::path opener = folder / "opener";
    ReplaceFile(opener, Format("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"{0}/arguments\"\ncat \"$1\" > \"{0}/page\"\n"
                               "sleep {2}\nexit {1}\n",
                               folder.string(), status, seconds));
    // Without the right to execute it, the script could not be started.
    fs::permissions(opener, fs::perms::owner_all);
    return opener;
}

TEST(BrowserOpener, HandsTheOpenerOnlyTheNameOfAPageThatTheUserAloneCanRead) {
    const TemporaryFolder temporary;
    // Neither folder exists yet, so making them, with the right permissions, is part of what is
    // tested.
    const fs::path pages = temporary.Path() / "runtime" / "fendle";
    fs::path page;
    {
        // Waited for until it ends, however loaded the machine.
        BrowserOpener browser(OpenerIn(temporary.Path()), pages, 20s);
        ASSERT_EQ(browser.Open(Address), "");
        page = browser.PageFile();

        // The page's path is the only argument. Other users can often see the arguments of a
        // process, so the address must not be among them.
        EXPECT_EQ(ReadWholeFile(temporary.Path() / "arguments"), page.string() + "\n");
        EXPECT_EQ(Permissions(pages), fs::perms::owner_all);
        EXPECT_EQ(Permissions(page), fs::perms::owner_read | fs::perms::owner_write);
        // The opener's own copy, which shows that the page was complete when the opener read it.
        const std::string content = ReadWholeFile(temporary.Path() / "page");
        EXPECT_THAT(
            content,
            HasSubstr("url=https://privacy.test/privacyweb/index.html?token=t0ken&amp;appId=app&quot;&lt;x&gt;"));
        EXPECT_THAT(content, Not(HasSubstr("\"<x>"))) << "the address cannot break out of its attribute";
    }
    EXPECT_FALSE(fs::exists(page)) << "the page goes with the game";
}

TEST(BrowserOpener, RemovesOnlyThePagesOfGamesThatHaveEnded) {
    const TemporaryFolder temporary;
    const fs::path pages = temporary.Path() / "pages";
    fs::create_directory(pages);
    const int ended = Process::StartProgram("true", {});
    // Waits for the program and collects it, so that its number no longer belongs to any process.
    Process::TryCollect(ended, true);
    // Ended, but not yet collected by whatever started it.
    const int zombie = Process::StartProgram("true", {});
    // Gives the second program time to end. Its number still exists, as nobody has collected it,
    // so merely asking whether the process exists would take it for a running game.
    std::this_thread::sleep_for(100ms);
    const fs::path leftOver = pages / Format("page-{0}.html", ended);
    const fs::path leftByAZombie = pages / Format("page-{0}.html", zombie);
    // The parent of this test is a process that is surely running and is not the test itself.
    const fs::path running = pages / Format("page-{0}.html", getppid());
    const fs::path other = pages / "notes.html";
    for (const fs::path& file : {leftOver, leftByAZombie, running, other}) ReplaceFile(file, "token");

    const BrowserOpener browser(OpenerIn(temporary.Path()), pages);
    // Collected only after the opener above was made, which is when the old pages are removed; any
    // earlier and it would be no zombie.
    Process::TryCollect(zombie, true);
    EXPECT_FALSE(fs::exists(leftOver));
    EXPECT_FALSE(fs::exists(leftByAZombie));
    EXPECT_TRUE(fs::exists(running)) << "its game may still be opening it";
    EXPECT_TRUE(fs::exists(other));
}

TEST(BrowserOpener, SaysWhyWhenThePageCannotBeOpened) {
    const TemporaryFolder temporary;
    {
        // A plain file where a folder is needed, so no folder for pages can be made beneath it.
        const fs::path notAFolder = temporary.Path() / "file";
        ReplaceFile(notAFolder, "");
        BrowserOpener browser(OpenerIn(temporary.Path()), notAFolder / "pages");
        EXPECT_THAT(browser.Open(Address), HasSubstr(notAFolder.string()));
    }
    {
        BrowserOpener browser("no-such-opener-anywhere", temporary.Path() / "pages");
        EXPECT_THAT(browser.Open(Address), HasSubstr("no-such-opener-anywhere"));
    }
    {
        // Patience enough for a loaded machine: the opener ends as soon as it has started.
        BrowserOpener browser(OpenerIn(temporary.Path(), 3), temporary.Path() / "pages", 10s);
        // The message tells the status but must not repeat the address with its token.
        EXPECT_THAT(browser.Open(Address), AllOf(HasSubstr("ended with 3"), Not(HasSubstr("t0ken"))));
    }
    {
        LogRecorder log;
        // The script sleeps for a second, far beyond a patience of 1 ms, so Open returns without
        // an error and the failure can only be found later.
        BrowserOpener browser(OpenerIn(temporary.Path(), 4, 1), temporary.Path() / "pages", 1ms);
        EXPECT_EQ(browser.Open(Address), "") << "it is still running";
        for (const auto end = std::chrono::steady_clock::now() + 20s;
             log.Messages(LogLevel::Error).empty() && std::chrono::steady_clock::now() < end;) {
            std::this_thread::sleep_for(20ms);
            // Notices that the opener has ended and logs its status. The loop asks again until
            // that happens or 20 s have passed.
            browser.Collect();
        }
        EXPECT_THAT(log.Messages(LogLevel::Error), testing::ElementsAre(HasSubstr("ended with 4")));
        EXPECT_THAT(log.Messages(LogLevel::Error), Not(testing::Contains(HasSubstr("t0ken"))));
    }
}

}  // namespace
}  // namespace Nalvo::Engine
