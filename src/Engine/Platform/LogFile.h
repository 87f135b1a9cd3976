#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

#include "Engine/Core/Log.h"

namespace Nalvo::Engine {

/// Keeps the log of the last few runs in a folder that only this user can read: `NAME.log` for this run, and
/// `NAME.1.log`, `NAME.2.log` for the runs before, newest first. A file that would grow past its size starts over, so
/// that it holds the latest lines of its run.
///
/// One copy of the game at a time keeps these files, the one that holds `NAME.lock` in the folder; it moves them back
/// by renaming alone, so a running game's log is never cut or deleted. A copy started while another runs, such as one
/// refused its data folder, writes `NAME.other.log` instead and takes nothing from the running one.
class LogFile final : public ILogOutput {
public:
    static constexpr int KeptRuns = 3;
    static constexpr std::size_t DefaultMaxBytes = std::size_t{1} << 20;

    /// Makes the folder where it is missing, moves the files of the runs before back by one place where no other copy
    /// keeps them, and sends the log here as well as to standard error. Raises an error that names the folder or the
    /// file where it cannot.
    LogFile(const std::filesystem::path& folder, std::string_view name, std::size_t maxBytes = DefaultMaxBytes);
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;
    /// The log goes to standard error alone again.
    ~LogFile();

    const std::filesystem::path& Path() const { return m_path; }

    void WriteLine(std::string_view line) override;
    std::string Where() const override { return m_path.string(); }

private:
    void TellOfFailure();

    std::filesystem::path m_path;
    std::size_t m_maxBytes;
    std::size_t m_size = 0;
    int m_descriptor = -1;
    int m_lock = -1;           ///< held while this copy keeps the runs' files; none for a copy beside another
    bool m_hasFailed = false;  ///< once standard error has been told
};

}  // namespace Nalvo::Engine
