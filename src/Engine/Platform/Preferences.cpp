#include "Engine/Platform/Preferences.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include "Engine/Core/Log.h"

namespace Nalvo::Engine {

namespace {

namespace fs = std::filesystem;

constexpr int CommitsBetweenRetries = 60;

/// Whether an error is about what the file holds, rather than about reaching it.
bool IsDamage(const SQLite::Exception& error) {
    const int code = error.getErrorCode();
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_ERROR;
}

template <class T>
const T* Find(const Preferences::Map& entries, std::string_view key) {
    const auto entry = entries.find(key);
    return entry != entries.end() ? std::get_if<T>(&entry->second) : nullptr;
}

}  // namespace

Preferences::Preferences(fs::path file) : m_file(std::move(file)) {
    if (!fs::exists(m_file)) return;
    try {
        Load();
    } catch (const SQLite::Exception& error) {
        if (!IsDamage(error)) {
            throw std::runtime_error(Format("Could not read the saved game {0}: {1}", m_file.string(), error.what()));
        }
        MoveAside(error.what());
    }
}

Preferences::~Preferences() {
    m_commitsToSkip = 0;
    Commit();
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    const int* const value = Find<int>(m_entries, key);
    return value ? *value : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    const std::string* const value = Find<std::string>(m_entries, key);
    return value ? *value : std::string(fallback);
}

void Preferences::Set(std::string_view key, Value value) {
    const auto entry = m_entries.find(key);
    if (entry != m_entries.end() && entry->second == value) return;
    m_entries.insert_or_assign(std::string(key), std::move(value));
    m_changedKeys.emplace(key);
}

void Preferences::DeleteKey(std::string_view key) {
    if (m_entries.erase(std::string(key)) > 0) m_changedKeys.emplace(key);
}

void Preferences::DeleteAll() {
    for (const auto& [key, value] : m_entries) m_changedKeys.insert(key);
    m_entries.clear();
}

void Preferences::Commit() {
    if (m_changedKeys.empty()) return;
    if (m_commitsToSkip > 0) {
        --m_commitsToSkip;
        return;
    }
    try {
        WriteChanges();
        m_changedKeys.clear();
        if (std::exchange(m_isFailing, false)) Log::Info("The game is being saved again");
    } catch (const SQLite::Exception& error) {
        m_database.reset();
        m_commitsToSkip = CommitsBetweenRetries;
        if (std::exchange(m_isFailing, true)) return;
        Log::Error("Could not save the game to {0}, and will keep trying: {1}", m_file.string(), error.what());
    }
}

void Preferences::Open() {
    m_database = std::make_unique<SQLite::Database>(m_file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    // With a write-ahead log a commit is safe from a kill without waiting for the disk, so it fits into a frame.
    m_database->exec(
        "PRAGMA synchronous = NORMAL; PRAGMA journal_mode = WAL;"
        "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY, value NOT NULL) WITHOUT ROWID");
}

void Preferences::Load() {
    Open();
    const std::string verdict = m_database->execAndGet("PRAGMA integrity_check(1)").getString();
    if (verdict != "ok") throw SQLite::Exception(verdict, SQLITE_CORRUPT);

    SQLite::Statement rows(*m_database, "SELECT key, value FROM preferences");
    while (rows.executeStep()) {
        const SQLite::Column value = rows.getColumn(1);
        m_entries[rows.getColumn(0).getString()] = value.isInteger() ? Value(value.getInt()) : value.getString();
    }
}

void Preferences::MoveAside(std::string_view reason) {
    // Closing would otherwise fold the log into the damaged file, or delete it; both are kept as they were found.
    if (m_database) sqlite3_db_config(m_database->getHandle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    m_database.reset();
    m_entries.clear();

    std::string aside;
    for (int number = 1; aside.empty() || fs::exists(aside); ++number) {
        aside = Format("{0}.damaged-{1}", m_file.string(), number);
    }
    for (const char* const suffix : {"-wal", "-shm", ""}) {
        const std::string part = m_file.string() + suffix;
        if (fs::exists(part)) fs::rename(part, aside + suffix);
    }
    Log::Error("The saved game is damaged ({0}). It is kept as {1}, and a new game begins", reason, aside);
}

void Preferences::WriteChanges() {
    if (!m_database) Open();
    SQLite::Transaction transaction(*m_database);
    SQLite::Statement store(*m_database, "INSERT OR REPLACE INTO preferences VALUES (?, ?)");
    SQLite::Statement remove(*m_database, "DELETE FROM preferences WHERE key = ?");
    for (const std::string& key : m_changedKeys) {
        const auto entry = m_entries.find(key);
        const bool isKept = entry != m_entries.end();
        SQLite::Statement& statement = isKept ? store : remove;
        statement.reset();
        statement.bind(1, key);
        if (isKept) std::visit([&statement](const auto& value) { statement.bind(2, value); }, entry->second);
        statement.exec();
    }
    transaction.commit();
}

}  // namespace Nalvo::Engine
