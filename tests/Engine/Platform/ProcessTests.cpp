#include "Engine/Platform/Process.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "Engine/Platform/Files.h"
#include "Engine/Platform/TemporaryFolder.h"
#include "Support/EngineTest.h"

namespace Nalvo::Engine {
namespace {

namespace fs = std::filesystem;

/// Sets PATH while it lasts.
class SearchPath {
public:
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

}  // namespace
}  // namespace Nalvo::Engine
