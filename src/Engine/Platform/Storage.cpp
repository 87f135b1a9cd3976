#include "Engine/Platform/Storage.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Engine/Platform/Database.h"
#include "Engine/Platform/Files.h"
#include "Engine/Tasks/Background.h"

namespace Nalvo::Engine {

namespace fs = std::filesystem;

namespace {

constexpr mode_t OthersAccess = S_IRWXG | S_IRWXO;

/// SQLite opens no database whose path is longer: the name of its journal beside it ("-journal" added) must fit in its
/// bound of 512 bytes.
constexpr std::size_t LongestDatabasePath = 504;
/// Room for the names that the game gives the files in its folder, the longest "nimbrel-" and 16 digits and ".db".
constexpr std::size_t LongestFileName = 32;
constexpr std::size_t LongestFolderPath = LongestDatabasePath - LongestFileName - 1;

constexpr std::string_view ChooseAnother = "or start the game with another data folder: fendle --data-dir FOLDER";

/// Found at the first start, rather than at a later one that finds a store it cannot open.
void CheckLength(const fs::path& folder) {
    const std::size_t length = folder.string().size();
    if (length <= LongestFolderPath) return;
    throw std::runtime_error(
        Format("The data folder's path is too long to keep the game in: {0} has {1} characters, "
               "and at most {2} will do. Start the game with a shorter one: {3}",
               folder.string(), length, LongestFolderPath, "fendle --data-dir FOLDER"));
}

/// What the player can do about a folder that the system refuses for this reason.
std::string AdviceFor(int error) {
    if (error == EROFS || error == EACCES || error == EPERM)
        return Format("Let this user write to it, {0}", ChooseAnother);
    if (error == ENOSPC || error == EDQUOT) return Format("Make room on the disk, {0}", ChooseAnother);
    return "Start the game with another data folder: fendle --data-dir FOLDER";
}

[[noreturn]] void ThrowWithAdvice(const char* failure, const fs::path& folder, int error = errno) {
    throw std::runtime_error(
        Format("{0} {1}: {2}. {3}", failure, folder.string(), std::strerror(error), AdviceFor(error)));
}

/// Each folder that is missing is made for this user alone.
void CreateFolders(const fs::path& folder) {
    fs::path path;
    for (const fs::path& part : folder) {
        path /= part;
        if (mkdir(path.c_str(), S_IRWXU) == 0) continue;
        const int failure = errno;
        std::error_code ignored;
        if (failure == ENOTDIR || (failure == EEXIST && !fs::is_directory(path, ignored))) {
            const fs::path file = failure == ENOTDIR ? path.parent_path() : path;
            throw std::runtime_error(
                Format("Could not create the data folder {0}, for {1} is no folder. Move it away, {2}", folder.string(),
                       file.string(), ChooseAnother));
        }
        if (failure != EEXIST) ThrowWithAdvice("Could not create the data folder", folder, failure);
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
    CheckLength(folder);
    CreateFolders(folder);
    if (access(folder.c_str(), W_OK) != 0) ThrowWithAdvice("Could not write to the data folder", folder);

    m_descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_descriptor < 0) ThrowLastError("Could not open the data folder", folder);
    // A file system that has no locks fails in another way, and is no reason not to play.
    if (flock(m_descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        close(m_descriptor);
        throw std::runtime_error(
            Format("Another copy of the game is using the data folder {0}. Play on in that one, {1}", folder.string(),
                   ChooseAnother));
    }
    KeepFolderFromOthers(m_descriptor, folder);
}

Storage::FolderLock::~FolderLock() {
    close(m_descriptor);
}

Storage::Storage(const fs::path& folder) try
    : m_folder(fs::absolute(folder)), m_lock(m_folder), m_preferences(m_folder / "preferences.db") {
} catch (const Database::Failure& failure) {
    const std::string& reason = failure.Reason();
    const int error = reason == Database::Failure::DiskFull   ? ENOSPC
                      : reason == Database::Failure::ReadOnly ? EROFS
                                                              : 0;
    throw std::runtime_error(Format("{0}. {1}", failure.what(), AdviceFor(error)));
}

Task<std::string> Storage::ReadFile(const fs::path& file) const {
    return RunInBackground([path = m_folder / file](const std::stop_token&) { return ReadWholeFile(path); });
}

Task<> Storage::WriteFile(const fs::path& file, std::string content) const {
    return RunInBackground(
        [path = m_folder / file, content = std::move(content)](const std::stop_token&) { ReplaceFile(path, content); });
}

}  // namespace Nalvo::Engine
