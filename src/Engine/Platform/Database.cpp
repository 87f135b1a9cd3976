#include "Engine/Platform/Database.h"

#include <cstring>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include "Engine/Core/Log.h"
#include "Engine/Platform/Files.h"

namespace Nalvo::Engine {

namespace {

namespace fs = std::filesystem;

/// Whether an error is about what the file holds, rather than about reaching it.
bool IsDamage(const SQLite::Exception& error) {
    const int code = error.getErrorCode();
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_ERROR;
}

/// SQLite's words for an error, and the system's where it comes from the system: SQLite says "disk I/O error" for a
/// full disk, among others.
std::string Explain(const SQLite::Exception& error, const std::unique_ptr<SQLite::Database>& connection) {
    const int code = error.getErrorCode() & 0xff;  // without the detail of an extended code
    const bool isFromSystem = code == SQLITE_IOERR || code == SQLITE_FULL || code == SQLITE_CANTOPEN;
    const int cause = isFromSystem && connection ? sqlite3_system_errno(connection->getHandle()) : 0;
    return cause ? Format("{0} ({1})", error.what(), std::strerror(cause)) : error.what();
}

}  // namespace

Database::Database(const fs::path& file, const char* schema) {
    try {
        Open(file, schema);
    } catch (const SQLite::Exception& error) {
        if (!IsDamage(error)) {
            throw std::runtime_error(Format("Could not open {0}: {1}", file.string(), Explain(error, m_connection)));
        }
        Log::Error("{0} is damaged ({1}). It is kept as {2}, and begun anew", file.string(), error.what(),
                   MoveAside(file));
        Open(file, schema);
    }
}

Database::~Database() = default;

std::vector<Database::Row> Database::Run(const char* statement, std::initializer_list<Value> values) {
    SQLite::Statement query(*m_connection, statement);
    int place = 0;
    for (const Value& value : values) std::visit([&](const auto& content) { query.bind(++place, content); }, value);

    std::vector<Row> rows;
    while (query.executeStep()) {
        Row& row = rows.emplace_back();
        for (int i = 0; i < query.getColumnCount(); ++i) {
            const SQLite::Column column = query.getColumn(i);
            row.Values.push_back(column.isInteger() ? Value(column.getInt64()) : column.getString());
        }
    }
    return rows;
}

void Database::InTransaction(const std::function<void()>& work) {
    SQLite::Transaction transaction(*m_connection);
    work();
    transaction.commit();
}

void Database::Open(const fs::path& file, const char* schema) {
    // SQLite makes a new file readable by all, and gives its log files the mode of the file.
    CreatePrivateFile(file);
    m_connection = std::make_unique<SQLite::Database>(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    m_connection->exec("PRAGMA synchronous = NORMAL; PRAGMA journal_mode = WAL");
    m_connection->exec(schema);
    const std::string verdict = m_connection->execAndGet("PRAGMA integrity_check(1)").getString();
    if (verdict != "ok") throw SQLite::Exception(verdict, SQLITE_CORRUPT);
}

std::string Database::MoveAside(const fs::path& file) {
    // Closing would otherwise fold the log into the damaged file, or delete it; both are kept as they were found.
    if (m_connection) sqlite3_db_config(m_connection->getHandle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    m_connection.reset();

    std::string aside;
    for (int number = 1; aside.empty() || fs::exists(aside); ++number) {
        aside = Format("{0}.damaged-{1}", file.string(), number);
    }
    for (const char* const suffix : {"-wal", "-shm", ""}) {
        const std::string part = file.string() + suffix;
        if (fs::exists(part)) fs::rename(part, aside + suffix);
    }
    return aside;
}

}  // namespace Nalvo::Engine
