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

constexpr const char* Address = "https://privacy.test/privacyweb/index.html?token=t0ken&appId=app\"<x>";

fs::perms Permissions(const fs::path& path) {
    return fs::status(path).permissions() & fs::perms::mask;
}

/// An opener that writes its arguments and what it read of the page beside itself, then ends with `status`.
fs::path OpenerIn(const fs::path& folder, int status = 0) {
    const fs::path opener = folder / "opener";
    ReplaceFile(opener, Format("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"{0}/arguments\"\ncat \"$1\" > \"{0}/page\"\n"
                               "exit {1}\n",
                               folder.string(), status));
    fs::permissions(opener, fs::perms::owner_all);
    return opener;
}

/// Lets the openers end and be collected.
void AwaitOpeners(BrowserOpener& browser, const fs::path& written) {
    for (int tries = 0; tries < 500 && !fs::exists(written); ++tries) std::this_thread::sleep_for(10ms);
    std::this_thread::sleep_for(50ms);
    browser.Collect();
}

TEST(BrowserOpener, HandsTheOpenerOnlyTheNameOfAPageThatTheUserAloneCanRead) {
    const TemporaryFolder temporary;
    const fs::path pages = temporary.Path() / "runtime" / "fendle";
    fs::path page;
    {
        BrowserOpener browser(OpenerIn(temporary.Path()), pages);
        ASSERT_EQ(browser.Open(Address), "");
        page = browser.PageFile();
        AwaitOpeners(browser, temporary.Path() / "page");

        EXPECT_EQ(ReadWholeFile(temporary.Path() / "arguments"), page.string() + "\n");
        EXPECT_EQ(Permissions(pages), fs::perms::owner_all);
        EXPECT_EQ(Permissions(page), fs::perms::owner_read | fs::perms::owner_write);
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
    Process::TryCollect(ended, true);
    const fs::path leftOver = pages / Format("page-{0}.html", ended);
    const fs::path running = pages / Format("page-{0}.html", getppid());
    const fs::path other = pages / "notes.html";
    for (const fs::path& file : {leftOver, running, other}) ReplaceFile(file, "token");

    const BrowserOpener browser(OpenerIn(temporary.Path()), pages);
    EXPECT_FALSE(fs::exists(leftOver));
    EXPECT_TRUE(fs::exists(running)) << "its game may still be opening it";
    EXPECT_TRUE(fs::exists(other));
}

TEST(BrowserOpener, SaysWhyWhenThePageCannotBeOpened) {
    const TemporaryFolder temporary;
    {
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
        LogRecorder log;
        BrowserOpener browser(OpenerIn(temporary.Path(), 3), temporary.Path() / "pages");
        EXPECT_EQ(browser.Open(Address), "");
        AwaitOpeners(browser, temporary.Path() / "page");
        EXPECT_THAT(log.Messages(LogLevel::Error), testing::ElementsAre(HasSubstr("ended with 3")));
        EXPECT_THAT(log.Messages(LogLevel::Error), Not(testing::Contains(HasSubstr("t0ken"))));
    }
}

}  // namespace
}  // namespace Nalvo::Engine
