/*
 * Keeps secrets and waiting events in two tables of one database. Secrets pass through the vault
 * on their way in and out; events are stored as they are and leave in the order of their `place`.
 */
#include "Nimbrel/DeviceStore.h"

namespace Nimbrel {

namespace {

constexpr const char* Schema = R"(
    CREATE TABLE IF NOT EXISTS secrets (name TEXT PRIMARY KEY, protected TEXT NOT NULL);
    CREATE TABLE IF NOT EXISTS events (place INTEGER PRIMARY KEY, id TEXT NOT NULL, json TEXT NOT NULL);
)";

}  // namespace

DeviceStore::DeviceStore(const std::filesystem::path& file, Vault vault) : m_database(file, Schema), m_vault(vault) {}

std::optional<std::string> DeviceStore::FindSecret(const std::string& name) {
    const auto rows = m_database.Run("SELECT protected FROM secrets WHERE name = ?", {name});
    return rows.empty() ? std::nullopt : m_vault.Unprotect(rows[0].Text(0));
}

void DeviceStore::SetSecret(const std::string& name, const std::string& secret) {
    // The name is the primary key, so a secret that exists already is overwritten.
    m_database.Run("REPLACE INTO secrets VALUES (?, ?)", {name, m_vault.Protect(secret)});
}

void DeviceStore::RemoveSecret(const std::string& name) {
    m_database.Run("DELETE FROM secrets WHERE name = ?", {name});
}

void DeviceStore::ForgetSecrets() {
    m_database.Run("DELETE FROM secrets");
}

void DeviceStore::AddEvent(const Event& event) {
    m_database.InTransaction([&] {
        // `place` is left out, and SQLite gives the row one more than the largest in the table,
        // which keeps the order of arrival.
        m_database.Run("INSERT INTO events (id, json) VALUES (?, ?)", {event.Id, event.Json});
        // After an insert at place 2500, those up to 500 go and 2000 remain.
        m_database.Run("DELETE FROM events WHERE place <= last_insert_rowid() - ?", {EventCapacity});
    });
}

std::vector<DeviceStore::Event> DeviceStore::OldestEvents(int count) {
    std::vector<Event> events;
    for (const auto& row : m_database.Run("SELECT id, json FROM events ORDER BY place LIMIT ?", {count})) {
        events.push_back({row.Text(0), row.Text(1)});
    }
    return events;
}

void DeviceStore::RemoveEventsThrough(const std::string& id) {
    // For an unknown identifier the inner query gives NULL, the comparison is never true, and
    // nothing is removed.
    m_database.Run("DELETE FROM events WHERE place <= (SELECT place FROM events WHERE id = ?)", {id});
}

}  // namespace Nimbrel
