#include "Engine/Platform/Storage.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Engine/Core/Log.h"
#include "Engine/Platform/Files.h"
#include "Engine/Tasks/Background.h"

namespace Nalvo::Engine {

namespace fs = std::filesystem;

namespace {

constexpr mode_t OthersAccess = S_IRWXG | S_IRWXO;

/// Each folder that is missing is made for this user alone.
void CreateFolders(const fs::path& folder) {
    fs::path path;
    for (const fs::path& part : folder) {
        path /= part;
        if (mkdir(path.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
            ThrowLastError("Could not create the data folder", folder);
        }
    }
}

/// Takes from the group and from other users what access they have to a file or folder of this user's.
void KeepFromOthers(int descriptor, const fs::path& path) {
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || status.st_uid != geteuid() || (status.st_mode & OthersAccess) == 0) return;
    if (fchmod(descriptor, status.st_mode & ~OthersAccess & 07777) != 0) {
        Log::Warning("Could not keep {0} from other users: {1}", path.string(), std::strerror(errno));
    }
}

/// The folder, and each file in it: an earlier version of the game left them readable to all.
void KeepFolderFromOthers(int folderDescriptor, const fs::path& folder) {
    KeepFromOthers(folderDescriptor, folder);
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        // Never through a link, which may lead out of the folder.
        if (!entry.is_regular_file(error) || entry.is_symlink(error)) continue;
        const std::string name = entry.path().filename();
        const int descriptor = openat(folderDescriptor, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (descriptor < 0) continue;
        KeepFromOthers(descriptor, entry.path());
        close(descriptor);
    }
}

}  // namespace

Storage::FolderLock::FolderLock(const fs::path& folder) {
    CreateFolders(folder);
    if (access(folder.c_str(), W_OK) != 0) ThrowLastError("Could not write to the data folder", folder);

    m_descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_descriptor < 0) ThrowLastError("Could not open the data folder", folder);
    // A file system that has no locks fails in another way, and is no reason not to play.
    if (flock(m_descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        close(m_descriptor);
        throw std::runtime_error("Another copy of the game is using the data folder " + folder.string());
    }
    KeepFolderFromOthers(m_descriptor, folder);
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
