#include "Engine/Platform/Files.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Engine/Core/ScopeExit.h"

namespace Nalvo::Engine {

namespace {

namespace fs = std::filesystem;

bool TryWriteAll(int descriptor, std::string_view content) {
    while (!content.empty()) {
        const ssize_t count = write(descriptor, content.data(), content.size());
        if (count < 0) return false;
        content.remove_prefix(count);
    }
    return true;
}

}  // namespace

void ThrowLastError(const char* failure, const fs::path& path) {
    const int error = errno;
    throw std::system_error(error, std::generic_category(), failure + (" " + path.string()));
}

void MakePrivateFolder(const fs::path& folder) {
    constexpr mode_t PrivateFolder = 0700;
    fs::path made;
    for (const fs::path& part : folder) {
        made /= part;
        if (mkdir(made.c_str(), PrivateFolder) != 0 && errno != EEXIST) ThrowLastError("Could not create", made);
    }
    // Made by hand, or by an earlier version that kept it open to all; and one that another user made first would let
    // them read what is put in it.
    struct stat status {};
    if (stat(folder.c_str(), &status) != 0) ThrowLastError("Could not open", folder);
    if (!S_ISDIR(status.st_mode) || status.st_uid != geteuid()) {
        throw std::runtime_error(folder.string() + " is not a folder of this user's own");
    }
    if ((status.st_mode & 07777) != PrivateFolder && chmod(folder.c_str(), PrivateFolder) != 0) {
        ThrowLastError("Could not keep private", folder);
    }
}

std::string ReadWholeFile(const fs::path& file) {
    const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) ThrowLastError("Could not read", file);
    const ScopeExit closeFile([descriptor] { close(descriptor); });

    std::string content;
    std::array<char, 16384> block;
    while (const ssize_t count = read(descriptor, block.data(), block.size())) {
        if (count < 0) ThrowLastError("Could not read", file);
        content.append(block.data(), count);
    }
    return content;
}

void CreatePrivateFile(const fs::path& file) {
    const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor >= 0) close(descriptor);
}

// Writes a draft beside the file, and gives it the file's name only once all of it is on the disk. The draft is this
// user's alone from the start (mkostemp makes it so), and the file stays so.
void ReplaceFile(const fs::path& file, const std::string& content) {
    std::string draft = file.string() + ".XXXXXX";
    const int descriptor = mkostemp(draft.data(), O_CLOEXEC);
    if (descriptor < 0) ThrowLastError("Could not write", file);
    const ScopeExit discardDraft([&] {
        close(descriptor);
        unlink(draft.c_str());
    });

    const bool isReplaced =
        TryWriteAll(descriptor, content) && fsync(descriptor) == 0 && rename(draft.c_str(), file.c_str()) == 0;
    if (!isReplaced) ThrowLastError("Could not write", file);
}

}  // namespace Nalvo::Engine
