#include "Engine/Platform/Process.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "Engine/Platform/Files.h"

namespace Nalvo::Engine::Process {

namespace {

namespace fs = std::filesystem;

fs::path Executable() {
    return fs::read_symlink("/proc/self/exe");
}

fs::path PathInVariable(const char* name) {
    const char* const value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

fs::path ExecutableFolder() {
    return Executable().parent_path();
}

fs::path UserDataFolder() {
    if (fs::path folder = PathInVariable("XDG_DATA_HOME"); folder.is_absolute()) return folder;
    if (const fs::path home = PathInVariable("HOME"); home.is_absolute()) return home / ".local" / "share";
    throw std::runtime_error("Neither XDG_DATA_HOME nor HOME names a folder to keep the game in");
}

fs::path UserStateFolder() {
    if (fs::path folder = PathInVariable("XDG_STATE_HOME"); folder.is_absolute()) return folder;
    if (const fs::path home = PathInVariable("HOME"); home.is_absolute()) return home / ".local" / "state";
    throw std::runtime_error("Neither XDG_STATE_HOME nor HOME names a folder to keep the log in");
}

bool IsOnPath(std::string_view program) {
    const std::string folders = PathInVariable("PATH").string();
    for (std::size_t start = 0; start <= folders.size();) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        // An empty entry is the working folder.
        const fs::path folder = end == start ? fs::path(".") : fs::path(folders.substr(start, end - start));
        if (access((folder / program).c_str(), X_OK) == 0 && !fs::is_directory(folder / program)) return true;
        start = end + 1;
    }
    return false;
}

void StartAgain(char** arguments) {
    const fs::path program = Executable();
    execv(program.c_str(), arguments);
    ThrowLastError("Could not restart", program);
}

}  // namespace Nalvo::Engine::Process
