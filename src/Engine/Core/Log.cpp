/*
 * Sends each message to the recorders, to standard error through spdlog and, where one is set, to
 * a second output. One shared state holds the outputs, the list of recorders and the last message,
 * and its mutex also guards what the recorders keep. A message that equals the last in text and
 * level is only counted; the count is written before the next different message, before the second
 * output changes, or when the state is destroyed.
 */
#include "Engine/Core/Log.h"

#include <mutex>
#include <string>
#include <utility>

#include <spdlog/logger.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/stdout_color_sinks.h>

namespace Nalvo::Engine {

namespace {

struct LogState {
    LogState() { Output.set_pattern("%T.%e %^%l%$: %v"); }
    ~LogState() { WriteRepeats(); }

    void WriteLine(spdlog::level::level_enum level, std::string_view message) {
        Output.log(level, spdlog::string_view_t(message));
        if (!SecondOutput) return;
        // Built by hand rather than passed through `Output`, so the level set there does not
        // filter it. The text handed over lies in a local buffer and is gone once this method
        // returns.
        const spdlog::details::log_msg entry("fendle", level, spdlog::string_view_t(message));
        spdlog::memory_buf_t line;
        SecondOutputFormat.format(entry, line);
        SecondOutput->WriteLine({line.data(), line.size()});
    }

    /// A fault that comes again and again, such as one of each frame, is written once, and then how often it came.
    void WriteRepeats() {
        if (Repeats == 0) return;
        // The same message four times in a row is written once and leaves `Repeats` at 3. The
        // count goes out at the level of the line it speaks of, so both pass the output's filter
        // or neither does.
        WriteLine(LastLevel, Format("The line above came {0} more times", std::exchange(Repeats, 0)));
    }

    std::mutex Mutex;
    spdlog::logger Output{"fendle", std::make_shared<spdlog::sinks::stderr_color_sink_mt>()};
    std::vector<LogRecorder*> Recorders;
    ILogOutput* SecondOutput = nullptr;
    // A file is read days later, so its lines carry the date as well.
    spdlog::pattern_formatter SecondOutputFormat{"%Y-%m-%d %T.%e %l: %v"};
    std::string LastMessage;
    spdlog::level::level_enum LastLevel = spdlog::level::info;
    int Repeats = 0;  ///< of the last message, not yet written
};

LogState& State() {
    // Made on first use, so that code which runs before main can log too.
    static LogState s_state;
    return s_state;
}

spdlog::level::level_enum ToOutputLevel(LogLevel level) {
    if (level == LogLevel::Information) return spdlog::level::info;
    return level == LogLevel::Warning ? spdlog::level::warn : spdlog::level::err;
}

}  // namespace

std::string Log::ExcerptOf(std::string_view text) {
    if (text.size() <= LongestMessage) return std::string(text);
    // Never half a character of UTF-8.
    std::size_t end = LongestMessage;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xc0) == 0x80) --end;
    // With 1200 bytes and a two-byte character at 999 and 1000, `end` steps back from 1000 to 999
    // and the note says 201. The note comes on top of the limit.
    return Format("{0}… ({1} more bytes left out)", text.substr(0, end), text.size() - end);
}

void Log::Write(LogLevel level, std::string_view whole) {
    // Only a long message is copied, and before the lock is taken. An excerpt is never empty, so
    // an empty one means that the whole message fits.
    const std::string excerpt = whole.size() > LongestMessage ? ExcerptOf(whole) : std::string();
    const std::string_view message = excerpt.empty() ? whole : excerpt;
    LogState& state = State();
    const std::scoped_lock lock(state.Mutex);
    for (LogRecorder* recorder : state.Recorders) recorder->Add(level, message);
    const spdlog::level::level_enum outputLevel = ToOutputLevel(level);
    if (message == state.LastMessage && outputLevel == state.LastLevel) {
        ++state.Repeats;
        return;
    }
    // Must come before the last message and level are replaced, as the count is written with the
    // old level.
    state.WriteRepeats();
    state.LastMessage = message;
    state.LastLevel = outputLevel;
    state.WriteLine(outputLevel, message);
}

void Log::Exception(const std::exception& error) {
    // The message says what failed; the type of the error is the program's business, not the reader's.
    const std::string_view message = error.what();
    Error(message.empty() ? "An error came without a word of what it was" : message);
}

void Log::SetOutputLevel(LogLevel lowest) {
    State().Output.set_level(ToOutputLevel(lowest));
}

void Log::SetSecondOutput(ILogOutput* output) {
    const std::scoped_lock lock(State().Mutex);
    // The count goes to the output that got the line itself, before that output is let go.
    State().WriteRepeats();
    State().SecondOutput = output;
}

std::string Log::KeptWhere() {
    const std::scoped_lock lock(State().Mutex);
    return State().SecondOutput ? State().SecondOutput->Where() : std::string();
}

LogRecorder::LogRecorder(std::size_t capacity) : m_capacity(capacity) {
    const std::scoped_lock lock(State().Mutex);
    State().Recorders.push_back(this);
}

// Leaves the list under the lock, so no `Write` on another thread can still be using this
// recorder.
LogRecorder::~LogRecorder() {
    const std::scoped_lock lock(State().Mutex);
    std::erase(State().Recorders, this);
}

std::deque<LogRecorder::Entry> LogRecorder::Entries() const {
    const std::scoped_lock lock(State().Mutex);
    return m_entries;
}

std::vector<std::string> LogRecorder::Messages(LogLevel level) const {
    std::vector<std::string> messages;
    // `Entries` returns a copy made under the lock, so moving texts out of it leaves the kept ones
    // whole.
    for (Entry& entry : Entries()) {
        if (entry.Level == level) messages.push_back(std::move(entry.Message));
    }
    return messages;
}

int LogRecorder::ErrorCount() const {
    const std::scoped_lock lock(State().Mutex);
    return m_errorCount;
}

void LogRecorder::Clear() {
    const std::scoped_lock lock(State().Mutex);
    m_entries.clear();
    m_errorCount = 0;
}

// `Write` calls this with the mutex held, so it must not lock again or log.
void LogRecorder::Add(LogLevel level, std::string_view message) {
    if (level == LogLevel::Error) ++m_errorCount;
    m_entries.push_back({level, std::string(message)});
    if (m_entries.size() > m_capacity) m_entries.pop_front();
}

}  // namespace Nalvo::Engine
