#include "Engine/Platform/Storage.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "Engine/Platform/Files.h"
#include "Engine/Tasks/Background.h"

namespace Nalvo::Engine {

namespace fs = std::filesystem;

Storage::FolderLock::FolderLock(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) throw std::system_error(error, "Could not create the data folder " + folder.string());
    if (access(folder.c_str(), W_OK) != 0) ThrowLastError("Could not write to the data folder", folder);

    m_descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_descriptor < 0) ThrowLastError("Could not open the data folder", folder);
    // A file system that has no locks fails in another way, and is no reason not to play.
    if (flock(m_descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        close(m_descriptor);
        throw std::runtime_error("Another copy of the game is using the data folder " + folder.string());
    }
}

Storage::FolderLock::~FolderLock() {
    close(m_descriptor);
}

Storage::Storage(const fs::path& folder)
    : m_folder(fs::absolute(folder)), m_lock(m_folder), m_preferences(m_folder / "preferences.db") {}

Task<std::string> Storage::ReadFile(const fs::path& file) const {
    return RunInBackground([path = m_folder / file](const std::stop_token&) { return ReadWholeFile(path); });
}

Task<> Storage::WriteFile(const fs::path& file, std::string content) const {
    return RunInBackground(
        [path = m_folder / file, content = std::move(content)](const std::stop_token&) { ReplaceFile(path, content); });
}

}  // namespace Nalvo::Engine
