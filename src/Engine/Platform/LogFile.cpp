#include "Engine/Platform/LogFile.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Engine/Core/Format.h"
#include "Engine/Platform/Files.h"

namespace Nalvo::Engine {

namespace {

namespace fs = std::filesystem;

constexpr mode_t PrivateFile = 0600;
constexpr std::string_view StartedOver = "The lines before were dropped, to keep the file small.\n";

/// The lock's descriptor, or none when another copy holds it. A file system without locks is no reason to keep a log
/// of one's own.
int TryLock(const fs::path& file) {
    const int descriptor = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, PrivateFile);
    if (descriptor < 0) ThrowLastError("Could not write", file);
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        close(descriptor);
        return -1;
    }
    return descriptor;
}

fs::path RunFile(const fs::path& folder, std::string_view name, int runsBefore) {
    return folder / (runsBefore == 0 ? Format("{0}.log", name) : Format("{0}.{1}.log", name, runsBefore));
}

void MoveRunsBack(const fs::path& folder, std::string_view name) {
    for (int runsBefore = LogFile::KeptRuns - 1; runsBefore > 0; --runsBefore) {
        const fs::path older = RunFile(folder, name, runsBefore - 1);
        if (rename(older.c_str(), RunFile(folder, name, runsBefore).c_str()) != 0 && errno != ENOENT) {
            ThrowLastError("Could not keep the log", older);
        }
    }
}

/// False when the text could not be written whole; errno then says why.
bool WriteAll(int descriptor, std::string_view text) {
    while (!text.empty()) {
        const ssize_t count = write(descriptor, text.data(), text.size());
        if (count < 0 && errno == EINTR) continue;
        // A full disk costs the log its lines, never the game its run.
        if (count == 0) errno = ENOSPC;
        if (count <= 0) return false;
        text.remove_prefix(count);
    }
    return true;
}

}  // namespace

LogFile::LogFile(const fs::path& folder, std::string_view name, std::size_t maxBytes) : m_maxBytes(maxBytes) {
    MakePrivateFolder(folder);
    m_lock = TryLock(folder / Format("{0}.lock", name));
    if (m_lock >= 0) {
        MoveRunsBack(folder, name);
        m_path = RunFile(folder, name, 0);
    } else {
        m_path = folder / Format("{0}.other.log", name);
    }
    m_descriptor = open(m_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC | O_NOFOLLOW, PrivateFile);
    if (m_descriptor < 0 || fchmod(m_descriptor, PrivateFile) != 0) {
        if (m_descriptor >= 0) close(m_descriptor);
        if (m_lock >= 0) close(m_lock);
        ThrowLastError("Could not write", m_path);
    }
    Log::SetSecondOutput(this);
    if (m_lock < 0) {
        Log::Info("Another copy of the game keeps its log in {0}, so this one is kept here",
                  RunFile(folder, name, 0).string());
    }
}

LogFile::~LogFile() {
    Log::SetSecondOutput(nullptr);
    close(m_descriptor);
    if (m_lock >= 0) close(m_lock);
}

void LogFile::WriteLine(std::string_view line) {
    if (m_size + line.size() > m_maxBytes && ftruncate(m_descriptor, 0) == 0) {
        m_size = 0;
        WriteAll(m_descriptor, StartedOver);
        m_size += StartedOver.size();
    }
    if (!WriteAll(m_descriptor, line)) TellOfFailure();
    m_size += line.size();
}

void LogFile::TellOfFailure() {
    // The log cannot log about itself, so standard error says so, once; the log still goes there too.
    if (std::exchange(m_hasFailed, true)) return;
    const std::string hint = Format("fendle: The log cannot be written to {0} ({1}); it goes to standard error alone\n",
                                    m_path.string(), std::strerror(errno));
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, hint.data(), hint.size());
}

}  // namespace Nalvo::Engine
