#include "Nimbrel/Local/LocalStore.h"

#include "Nimbrel/Secrets.h"

namespace Nimbrel::Local {

namespace {

constexpr const char* Schema = R"(
    PRAGMA foreign_keys = ON;
    PRAGMA secure_delete = ON;
    CREATE TABLE IF NOT EXISTS players (
        id TEXT PRIMARY KEY,
        customer_id TEXT NOT NULL,
        credential_hash TEXT NOT NULL UNIQUE,
        has_accepted_terms INTEGER NOT NULL DEFAULT 0,
        erasure_due INTEGER NOT NULL DEFAULT 0,
        is_erased INTEGER NOT NULL DEFAULT 0,
        erased_at INTEGER NOT NULL DEFAULT 0);
    CREATE TABLE IF NOT EXISTS tokens (
        hash TEXT PRIMARY KEY,
        player TEXT NOT NULL REFERENCES players ON DELETE CASCADE,
        expires INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS events (
        place INTEGER PRIMARY KEY,
        player TEXT NOT NULL REFERENCES players ON DELETE CASCADE,
        id TEXT NOT NULL,
        name TEXT NOT NULL,
        time TEXT NOT NULL,
        parameters TEXT NOT NULL,
        UNIQUE (player, id));
)";

constexpr std::size_t SecretBytes = 32;

std::string NewCustomerId() {
    std::string id = RandomHex(2) + "-" + RandomHex(2) + "-" + RandomHex(2);
    for (char& digit : id) digit = static_cast<char>(std::toupper(digit));
    return id;
}

}  // namespace

LocalStore::LocalStore(const std::filesystem::path& file) : m_database(file, Schema) {
    AddTimeOfErasure();
}

/// A store of an earlier version has no column for it.
void LocalStore::AddTimeOfErasure() {
    const auto found = m_database.Run("SELECT COUNT(*) FROM pragma_table_info('players') WHERE name = 'erased_at'");
    if (found.at(0).Integer(0) == 0) {
        m_database.Run("ALTER TABLE players ADD COLUMN erased_at INTEGER NOT NULL DEFAULT 0");
    }
}

void LocalStore::ForgetTokens() {
    m_database.Run("DELETE FROM tokens");
}

void LocalStore::CatchUp(std::int64_t now) {
    m_database.InTransaction([&] {
        m_database.Run("DELETE FROM tokens WHERE expires <= ?", {now});
        m_database.Run("DELETE FROM events WHERE player IN (SELECT id FROM players WHERE erasure_due BETWEEN 1 AND ?)",
                       {now});
        m_database.Run(
            "UPDATE players SET is_erased = 1, erased_at = ?, erasure_due = 0, has_accepted_terms = 0, customer_id = "
            "'' "
            "WHERE erasure_due BETWEEN 1 AND ?",
            {now, now});
    });
}

std::optional<std::string> LocalStore::TryRegister() {
    if (m_database.Run("SELECT COUNT(*) FROM players").at(0).Integer(0) >= PlayerCapacity) return std::nullopt;
    const std::string credential = RandomHex(SecretBytes);
    m_database.Run("INSERT INTO players (id, customer_id, credential_hash) VALUES (?, ?, ?)",
                   {RandomHex(16), NewCustomerId(), HashOf(credential)});
    return credential;
}

std::string LocalStore::IssueToken(const Account& account, std::int64_t now) {
    const std::string token = RandomHex(SecretBytes);
    m_database.Run("INSERT INTO tokens VALUES (?, ?, ?)", {HashOf(token), account.PlayerId, now + TokenLife.count()});
    return token;
}

std::optional<LocalStore::Account> LocalStore::FindByCredential(const std::string& credential) {
    return Find(m_database.Run("SELECT id FROM players WHERE credential_hash = ?", {HashOf(credential)}));
}

std::optional<LocalStore::Account> LocalStore::FindByToken(const std::string& token) {
    return Find(m_database.Run("SELECT player FROM tokens WHERE hash = ?", {HashOf(token)}));
}

void LocalStore::Save(const Account& account) {
    m_database.Run("UPDATE players SET has_accepted_terms = ?, erasure_due = ? WHERE id = ?",
                   {account.HasAcceptedTerms ? 1 : 0, account.ErasureDue.value_or(0), account.PlayerId});
}

void LocalStore::Remove(const Account& account) {
    m_database.Run("DELETE FROM players WHERE id = ?", {account.PlayerId});
}

std::vector<std::pair<std::string, std::int64_t>> LocalStore::TokensOf(const Account& account) {
    std::vector<std::pair<std::string, std::int64_t>> tokens;
    for (const auto& row : m_database.Run("SELECT hash, expires FROM tokens WHERE player = ?", {account.PlayerId})) {
        tokens.emplace_back(row.Text(0), row.Integer(1));
    }
    return tokens;
}

void LocalStore::AddEvents(const Account& account, const std::vector<Event>& events) {
    m_database.InTransaction([&] {
        for (const Event& event : events) {
            m_database.Run("INSERT OR IGNORE INTO events (player, id, name, time, parameters) VALUES (?, ?, ?, ?, ?)",
                           {account.PlayerId, event.Id, event.Name, event.Time, event.ParametersJson});
        }
        m_database.Run("DELETE FROM events WHERE place <= (SELECT MAX(place) FROM events) - ?", {EventCapacity});
    });
}

std::vector<LocalStore::Event> LocalStore::EventsOf(const Account& account) {
    std::vector<Event> events;
    for (const auto& row : m_database.Run(
             "SELECT id, name, time, parameters FROM events WHERE player = ? ORDER BY place", {account.PlayerId})) {
        events.push_back({row.Text(0), row.Text(1), row.Text(2), row.Text(3)});
    }
    return events;
}

std::optional<LocalStore::Account> LocalStore::Find(const std::vector<Engine::Database::Row>& playerIds) {
    if (playerIds.empty()) return std::nullopt;
    const std::string& id = playerIds[0].Text(0);
    const auto row =
        m_database
            .Run("SELECT customer_id, has_accepted_terms, erasure_due, is_erased, erased_at FROM players WHERE id = ?",
                 {id})
            .at(0);

    Account account{id, row.Text(0), row.Integer(1) != 0, std::nullopt, row.Integer(3) != 0, std::nullopt};
    if (row.Integer(2) != 0) account.ErasureDue = row.Integer(2);
    if (row.Integer(4) != 0) account.ErasedAt = row.Integer(4);
    return account;
}

}  // namespace Nimbrel::Local
