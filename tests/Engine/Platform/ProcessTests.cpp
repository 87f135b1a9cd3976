/*
 * Checks how Process finds programs and the state folder, starts a program and collects its end.
 * The small classes change the environment, signals and descriptors of the test's own process and
 * put them back when they go out of scope. For a started program, the tests read its files in
 * /proc while it still runs, then end it with a signal and collect it.
 */
#include "Engine/Platform/Process.h"

#include <csignal>
#include <cstdlib>
#include <optional>
#include <ranges>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "Engine/Core/Format.h"
#include "Engine/Platform/Files.h"
#include "Engine/Platform/TemporaryFolder.h"
#include "Support/EngineTest.h"

namespace Nalvo::Engine {
namespace {

namespace fs = std::filesystem;

/// Sets PATH while it lasts.
class SearchPath {
public:
    // The old value is copied before setenv runs, because the text that getenv points to may
    // change with the variable.
    explicit SearchPath(const std::string& folders) : m_usual(std::getenv("PATH") ? std::getenv("PATH") : "") {
        setenv("PATH", folders.c_str(), 1);
    }
    SearchPath(const SearchPath&) = delete;
    SearchPath& operator=(const SearchPath&) = delete;
    ~SearchPath() { setenv("PATH", m_usual.c_str(), 1); }

private:
    std::string m_usual;
};

TEST(Process, FindsOnlyAProgramThatCouldRunInTheFoldersOfPath) {
    const TemporaryFolder folder;
    ReplaceFile(folder.Path() / "opener", "#!/bin/sh\n");
    fs::permissions(folder.Path() / "opener", fs::perms::owner_all);
    ReplaceFile(folder.Path() / "plain", "text\n");
    fs::create_directory(folder.Path() / "folder");
    // The first folder does not exist, so the search has to go on past it to find "opener" in the
    // second.
    const SearchPath path("/no/such/folder:" + folder.Path().string());

    EXPECT_TRUE(Process::IsOnPath("opener"));
    EXPECT_FALSE(Process::IsOnPath("plain")) << "it cannot be run";
    EXPECT_FALSE(Process::IsOnPath("folder"));
    EXPECT_FALSE(Process::IsOnPath("missing"));
}

/// Sets or unsets an environment variable while it lasts.
class Variable {
public:
    Variable(const char* name, const char* value) : m_name(name) {
        if (const char* usual = std::getenv(name)) m_usual = usual;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;
    ~Variable() { m_usual ? setenv(m_name, m_usual->c_str(), 1) : unsetenv(m_name); }

private:
    const char* m_name;
    std::optional<std::string> m_usual;
};

TEST(Process, KeepsStateWhereTheDesktopAsks) {
    const struct {
        const char* StateHome;
        const char* Home;
        const char* Folder;  ///< null for an error
    } cases[] = {
        {"/var/state", "/home/a", "/var/state"},
        {"relative/state", "/home/a", "/home/a/.local/state"},  // the desktop ignores a relative one
        {nullptr, "/home/a", "/home/a/.local/state"},
        {nullptr, nullptr, nullptr},
    };
    // Both variables are set anew in each turn and restored at its end, so the user's own HOME
    // does not reach a case that expects none.
    for (const auto& [stateHome, home, folder] : cases) {
        SCOPED_TRACE(stateHome ? stateHome : "none");
        const Variable stateVariable("XDG_STATE_HOME", stateHome);
        const Variable homeVariable("HOME", home);
        if (folder) {
            EXPECT_EQ(Process::UserStateFolder(), fs::path(folder));
        } else {
            EXPECT_THROW(Process::UserStateFolder(), std::runtime_error);
        }
    }
}

/// The lines of a file of /proc that start with `key`.
std::string StatusLine(int processId, std::string_view key) {
    const std::string status = ReadWholeFile(Format("/proc/{0}/status", processId));
    // The colon keeps a key from matching a longer one that starts the same way. The result
    // includes the key but not the line end; if the key is not there, substr throws
    // std::out_of_range.
    const std::size_t start = status.find(std::string(key) + ":");
    return status.substr(start, status.find('\n', start) - start);
}

std::vector<std::string> Descriptors(int processId) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Format("/proc/{0}/fd", processId))) {
        names.push_back(entry.path().filename());
    }
    // The order of a directory's entries is not specified, so they are sorted, as text: "10" comes
    // before "2".
    std::ranges::sort(names);
    return names;
}

std::vector<std::string> Environment(int processId) {
    std::vector<std::string> variables;
    const std::string text = ReadWholeFile(Format("/proc/{0}/environ", processId));
    // Each variable in environ ends with a zero byte, so the split leaves an empty piece after the
    // last one, which is skipped.
    for (const auto part : std::views::split(std::string_view(text), '\0')) {
        if (!part.empty()) variables.emplace_back(part.begin(), part.end());
    }
    return variables;
}

/// A game with what a started program must not inherit: a descriptor without close-on-exec, SIGPIPE ignored, a
/// blocked signal and a secret among its settings.
class GameSurroundings {
public:
    // The descriptor is opened without O_CLOEXEC on purpose: the system would close it by itself
    // at exec otherwise, and the test would prove nothing.
    GameSurroundings() : m_secret("FENDLE_CLIENT_SECRET", "s3cret"), m_descriptor(open("/dev/zero", O_RDONLY)) {
        m_formerPipe = std::signal(SIGPIPE, SIG_IGN);
        sigset_t blocked;
        sigemptyset(&blocked);
        sigaddset(&blocked, SIGUSR1);
        // The mask belongs to the calling thread, so the object has to be destroyed on the thread
        // that made it, and the program has to be started from there.
        pthread_sigmask(SIG_BLOCK, &blocked, &m_formerMask);
    }
    GameSurroundings(const GameSurroundings&) = delete;
    GameSurroundings& operator=(const GameSurroundings&) = delete;
    ~GameSurroundings() {
        pthread_sigmask(SIG_SETMASK, &m_formerMask, nullptr);
        std::signal(SIGPIPE, m_formerPipe);
        close(m_descriptor);
    }

    int Descriptor() const { return m_descriptor; }

private:
    Variable m_secret;
    int m_descriptor;
    sighandler_t m_formerPipe = SIG_DFL;
    sigset_t m_formerMask{};
};

TEST(Process, AStartedProgramGetsNothingOfTheGames) {
    const GameSurroundings game;
    // A descriptor of 0 to 2 could not be told from the child's standard ones, and -1 would mean
    // that /dev/zero was not opened.
    ASSERT_GT(game.Descriptor(), 2);
    const Variable plain("FENDLE_TEST_PLAIN_VARIABLE", nullptr);
    const Variable kept("TEST_KEPT_VARIABLE", "kept");

    // The program has started by the time StartProgram returns, so /proc shows the program itself.
    const int child = Process::StartProgram("sleep", {"10"});
    // All four readings come before the kill, since a program that has ended no longer shows its
    // descriptors and environment. The checks wait until it is collected, so a failed one leaves
    // no process behind.
    const std::vector<std::string> descriptors = Descriptors(child);
    const std::string ignored = StatusLine(child, "SigIgn");
    const std::string blocked = StatusLine(child, "SigBlk");
    const std::vector<std::string> environment = Environment(child);
    kill(child, SIGTERM);
    // A program ended by a signal is reported as 128 plus its number, as shells do: SIGTERM is 15,
    // which gives 143.
    EXPECT_EQ(Process::TryCollect(child, true), 128 + SIGTERM);

    EXPECT_THAT(descriptors, testing::ElementsAre("0", "1", "2"));
    // The mask is a hexadecimal number with one bit for each signal, the lowest for signal 1. An
    // inherited SIGPIPE, 13, would show as 1000 at its end, and a blocked SIGUSR1, 10, as 200 in
    // the line below.
    EXPECT_EQ(ignored, "SigIgn:\t0000000000000000");
    EXPECT_EQ(blocked, "SigBlk:\t0000000000000000");
    EXPECT_THAT(environment, testing::Contains("TEST_KEPT_VARIABLE=kept"));
    EXPECT_THAT(environment, testing::Not(testing::Contains(testing::HasSubstr("FENDLE_"))));
    EXPECT_THAT(environment, testing::Not(testing::Contains(testing::HasSubstr("s3cret"))));
}

TEST(Process, ReportsHowAStartedProgramEnded) {
    EXPECT_EQ(Process::TryCollect(Process::StartProgram("true", {}), true), 0);
    EXPECT_EQ(Process::TryCollect(Process::StartProgram("sh", {"-c", "exit 3"}), true), 3);
    const int sleeper = Process::StartProgram("sleep", {"10"});
    // Without the second argument TryCollect does not wait, and an empty result means that the
    // program has not ended. It can then be collected later, as happens after the kill.
    EXPECT_EQ(Process::TryCollect(sleeper), std::nullopt) << "it still runs";
    kill(sleeper, SIGKILL);
    EXPECT_EQ(Process::TryCollect(sleeper, true), 128 + SIGKILL);
    // A program that cannot be started is reported by the call itself, not by an exit code to be
    // collected later.
    EXPECT_THROW(Process::StartProgram("no-such-program-anywhere", {}), std::system_error);
}

}  // namespace
}  // namespace Nalvo::Engine
