#include "Engine/Platform/Process.h"

#include <cstdlib>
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

}  // namespace
}  // namespace Nalvo::Engine
