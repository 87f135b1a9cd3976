#include "Engine/Platform/Process.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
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

/// The settings that the game reads from its environment, the services' secrets among them.
constexpr std::string_view OwnSettings = "FENDLE_";

/// The C forms of a list of strings, ended by a null pointer, for as long as the strings live.
std::vector<char*> PointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

/// What posix_spawn is told to do in the child, made and freed as a pair.
struct SpawnSettings {
    SpawnSettings() {
        posix_spawn_file_actions_init(&Actions);
        posix_spawnattr_init(&Attributes);
    }
    SpawnSettings(const SpawnSettings&) = delete;
    SpawnSettings& operator=(const SpawnSettings&) = delete;
    ~SpawnSettings() {
        posix_spawnattr_destroy(&Attributes);
        posix_spawn_file_actions_destroy(&Actions);
    }

    posix_spawn_file_actions_t Actions{};
    posix_spawnattr_t Attributes{};
};

/// Nothing but the three standard descriptors, and signals as a program expects them at its start: the game ignores
/// SIGPIPE, and a thread of a library may block others.
int PrepareChild(SpawnSettings& settings) {
    constexpr int FirstOtherDescriptor = STDERR_FILENO + 1;
    // Every signal, the C library's own among them, which sigfillset leaves out and posix_spawn would leave ignored.
    sigset_t all;
    std::memset(&all, 0xff, sizeof all);
    sigset_t none;
    sigemptyset(&none);
    if (const int error = posix_spawn_file_actions_addopen(&settings.Actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0)) {
        return error;
    }
    if (const int error = posix_spawn_file_actions_addclosefrom_np(&settings.Actions, FirstOtherDescriptor)) {
        return error;
    }
    if (const int error = posix_spawnattr_setsigdefault(&settings.Attributes, &all)) return error;
    if (const int error = posix_spawnattr_setsigmask(&settings.Attributes, &none)) return error;
    return posix_spawnattr_setflags(&settings.Attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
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

fs::path UserRuntimeFolder() {
    if (fs::path folder = PathInVariable("XDG_RUNTIME_DIR"); folder.is_absolute()) return folder;
    return UserStateFolder();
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

std::vector<std::string> EnvironmentForOthers() {
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable) {
        if (!std::string_view(*variable).starts_with(OwnSettings)) variables.emplace_back(*variable);
    }
    return variables;
}

int StartProgram(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<std::string> argumentTexts{program};
    argumentTexts.insert(argumentTexts.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environment = EnvironmentForOthers();
    const std::vector<char*> argumentPointers = PointersTo(argumentTexts);
    const std::vector<char*> environmentPointers = PointersTo(environment);

    SpawnSettings settings;
    pid_t processId = -1;
    int error = PrepareChild(settings);
    if (!error) {
        error = posix_spawnp(&processId, program.c_str(), &settings.Actions, &settings.Attributes,
                             argumentPointers.data(), environmentPointers.data());
    }
    if (error) {
        errno = error;
        ThrowLastError("Could not start", program);
    }
    return processId;
}

std::optional<int> TryCollect(int processId, bool wait) {
    int status = 0;
    pid_t ended = -1;
    do {
        ended = waitpid(processId, &status, wait ? 0 : WNOHANG);
    } while (ended < 0 && errno == EINTR);
    if (ended == 0) return std::nullopt;
    // Collected already, or never a child of this game: it has ended all the same.
    if (ended < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void StartAgain(char** arguments) {
    const fs::path program = Executable();
    execv(program.c_str(), arguments);
    ThrowLastError("Could not restart", program);
}

}  // namespace Nalvo::Engine::Process
