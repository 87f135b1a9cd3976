#pragma once

#include <cstddef>
#include <deque>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Format.h"

namespace Nalvo::Engine {

enum class LogLevel { Information, Warning, Error };

/// A second place for the log, such as a file. Each message arrives as one line, ended by a line break, with its date,
/// time and level; the log calls it from one thread at a time.
class ILogOutput {
public:
    virtual void WriteLine(std::string_view line) = 0;

    /// Where a reader finds these lines, such as a file's path.
    virtual std::string Where() const = 0;

protected:
    ~ILogOutput() = default;
};

/// The game's log, written to standard error. Any thread may write to it. A line that comes again at once is written
/// once, followed by how often it came when another comes; recorders get every one.
namespace Log {

/// A message may quote what a server or a file sent, which may be of any size; past this it is cut to an excerpt.
constexpr std::size_t LongestMessage = 1000;

/// Logs the message, cut to `LongestMessage` bytes where it is longer.
void Write(LogLevel level, std::string_view message);

/// The text, or as much of it as `LongestMessage` allows with a note of how much was left out.
std::string ExcerptOf(std::string_view text);

/// A text without arguments is logged as it stands; with arguments it is filled in by Format.
template <class... Args>
void Write(LogLevel level, std::string_view text, const auto& first, const Args&... rest) {
    Write(level, Format(text, first, rest...));
}

void Info(std::string_view text, const auto&... arguments) {
    Write(LogLevel::Information, text, arguments...);
}

void Warning(std::string_view text, const auto&... arguments) {
    Write(LogLevel::Warning, text, arguments...);
}

void Error(std::string_view text, const auto&... arguments) {
    Write(LogLevel::Error, text, arguments...);
}

/// Logs the message of an exception as an error.
void Exception(const std::exception& error);

/// Keeps messages below a level off standard error. Recorders and the second output still get them.
void SetOutputLevel(LogLevel lowest);

/// Writes every message to the output as well, until another one or none is set. It must live until then.
void SetSecondOutput(ILogOutput* output);

/// Where the log can be read after the game has gone: the second output's place, or empty when there is none and the
/// log went to standard error alone.
std::string KeptWhere();

}  // namespace Log

/// Keeps the latest messages of the log for as long as it lives.
class LogRecorder {
public:
    struct Entry {
        LogLevel Level;
        std::string Message;
    };

    explicit LogRecorder(std::size_t capacity = 1000);
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;
    ~LogRecorder();

    /// The kept entries, oldest first.
    std::deque<Entry> Entries() const;
    std::vector<std::string> Messages(LogLevel level) const;

    /// The errors logged since the recorder was made or cleared, including those that are no longer kept.
    int ErrorCount() const;

    void Clear();

private:
    friend void Log::Write(LogLevel level, std::string_view message);

    void Add(LogLevel level, std::string_view message);

    std::size_t m_capacity;
    std::deque<Entry> m_entries;
    int m_errorCount = 0;
};

}  // namespace Nalvo::Engine

namespace Nalvo {
namespace Log = Engine::Log;
}
