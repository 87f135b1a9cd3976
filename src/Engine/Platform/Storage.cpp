#include "Engine/Platform/Storage.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <future>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "Engine/Core/ScopeExit.h"

namespace Nalvo::Engine {

namespace {

namespace fs = std::filesystem;

[[noreturn]] void ThrowLastError(const char* failure, const fs::path& path) {
    const int error = errno;
    throw std::system_error(error, std::generic_category(), failure + (" " + path.string()));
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

bool TryWriteAll(int descriptor, std::string_view content) {
    while (!content.empty()) {
        const ssize_t count = write(descriptor, content.data(), content.size());
        if (count < 0) return false;
        content.remove_prefix(count);
    }
    return true;
}

/// Writes a draft beside the file, and gives it the file's name only once all of it is on the disk.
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

template <class Result>
Task<Result> Finish(std::future<Result> work, Storage::Worker worker) {
    if (worker == Storage::Worker::MainThread) work.wait();
    do {
        co_await NextFrame();
    } while (work.wait_for(0s) != std::future_status::ready);
    co_return work.get();
}

std::launch LaunchOn(Storage::Worker worker) {
    return worker == Storage::Worker::MainThread ? std::launch::deferred : std::launch::async;
}

}  // namespace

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

Storage::Storage(const fs::path& folder, Worker worker)
    : m_folder(fs::absolute(folder)), m_worker(worker), m_lock(m_folder), m_preferences(m_folder / "preferences.db") {}

Task<std::string> Storage::ReadFile(fs::path file) const {
    return Finish(std::async(LaunchOn(m_worker), ReadWholeFile, m_folder / file), m_worker);
}

Task<> Storage::WriteFile(fs::path file, std::string content) const {
    return Finish(std::async(LaunchOn(m_worker), ReplaceFile, m_folder / file, std::move(content)), m_worker);
}

}  // namespace Nalvo::Engine
