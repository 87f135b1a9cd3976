#include "Engine/Platform/Storage.h"

#include <cerrno>
#include <future>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "Engine/Platform/Files.h"

namespace Nalvo::Engine {

namespace {

namespace fs = std::filesystem;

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
