/*
 * Holds the preferences in memory and mirrors them to an SQL table. The constructor loads the
 * rows; from then on reads are answered from the map, while writes change the map and note the
 * key. A commit writes the noted keys in one transaction and forgets them only once it succeeds,
 * so a failed save can be repeated in full. After a failure the connection is dropped, and commits
 * pause before the next try.
 */
#include "Engine/Platform/Preferences.h"

#include <cstdio>
#include <utility>

#include "Engine/Core/Log.h"
#include "Engine/Platform/Database.h"

namespace Nalvo::Engine {

namespace {

namespace fs = std::filesystem;

constexpr int CommitsBetweenRetries = 60;

/// The query has a table of another shape count as damage.
constexpr const char* Schema = R"(
    CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY, value NOT NULL) WITHOUT ROWID;
    SELECT key, value FROM preferences LIMIT 0;
)";

template <class T>
const T* Find(const Preferences::Map& entries, std::string_view key) {
    const auto entry = entries.find(key);
    return entry != entries.end() ? std::get_if<T>(&entry->second) : nullptr;
}

}  // namespace

Preferences::Preferences(fs::path file) : m_file(std::move(file)) {
    // Asked before Load, since opening the database may create the file.
    const bool isNew = !fs::exists(m_file);
    try {
        Load();
    } catch (const std::runtime_error&) {
        // An empty file would have the next start take it for a store that it cannot read.
        if (isNew) {
            for (const char* const suffix : {"", "-wal", "-shm"}) std::remove((m_file.string() + suffix).c_str());
        }
        throw;
    }
}

Preferences::~Preferences() {
    // The last chance to save, so a pause left over from a failure is cut short.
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
    // An int 5 and a text "5" differ here, so a change of kind is saved too.
    if (entry != m_entries.end() && entry->second == value) return;
    m_entries.insert_or_assign(std::string(key), std::move(value));
    m_changedKeys.emplace(key);
}

void Preferences::DeleteKey(std::string_view key) {
    if (m_entries.erase(std::string(key)) > 0) m_changedKeys.emplace(key);
}

void Preferences::DeleteAll() {
    // Noted before the clear, which would lose the names of the rows to delete.
    for (const auto& [key, value] : m_entries) m_changedKeys.insert(key);
    m_entries.clear();
}

void Preferences::Commit() {
    if (m_changedKeys.empty()) return;
    // After a failure the next 60 calls return here and the 61st tries again, about a second at 60
    // frames a second.
    if (m_commitsToSkip > 0) {
        --m_commitsToSkip;
        return;
    }
    try {
        WriteChanges();
        m_changedKeys.clear();
        if (!std::exchange(m_saveFailure, {}).empty()) Log::Info("The game is being saved again");
    } catch (const std::runtime_error& error) {
        m_database.reset();
        m_commitsToSkip = CommitsBetweenRetries;
        const auto* const failure = dynamic_cast<const Database::Failure*>(&error);
        const std::string reason = failure ? failure->Reason() : error.what();
        // A non-empty old reason means that this run of failures is already logged; the substitute
        // text keeps a failure without a reason from looking like success.
        if (!std::exchange(m_saveFailure, reason.empty() ? "of a fault of an unknown kind" : reason).empty()) return;
        Log::Error("Could not save the game to {0}, and will keep trying: {1}", m_file.string(),
                   failure ? failure->Explanation() : reason);
    }
}

Database& Preferences::Open() {
    if (!m_database) m_database = std::make_unique<Database>(m_file, Schema);
    return *m_database;
}

void Preferences::Load() {
    for (const Database::Row& row : Open().Run("SELECT CAST(key AS TEXT), value FROM preferences")) {
        const bool isText = std::holds_alternative<std::string>(row.Values[1]);
        m_entries[row.Text(0)] = isText ? Value(row.Text(1)) : static_cast<int>(row.Integer(1));
    }
}

void Preferences::WriteChanges() {
    Database& database = Open();
    database.InTransaction([&] {
        for (const std::string& key : m_changedKeys) {
            const auto store = [&](const auto& value) {
                database.Run("INSERT OR REPLACE INTO preferences VALUES (?, ?)", {key, value});
            };
            // The map's present state decides: a key set to 1 and then 2 is written once, as 2,
            // and one set and then deleted runs the DELETE.
            if (const auto entry = m_entries.find(key); entry != m_entries.end()) {
                std::visit(store, entry->second);
            } else {
                database.Run("DELETE FROM preferences WHERE key = ?", {key});
            }
        }
    });
}

}  // namespace Nalvo::Engine
