#include "Engine/Platform/Database.h"

#include <cerrno>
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

/// Sized for a store of a few dozen short values: a commit writes a page or two, and a checkpoint every few dozen of
/// them keeps the journal, and what it takes of the disk, at a few hundred kilobytes at most.
constexpr const char* JournalSettings =
    "PRAGMA synchronous = NORMAL; PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 32; "
    "PRAGMA journal_size_limit = 131072";

struct Explained {
    std::string Reason;
    std::string Explanation;
};

/// Why an error came, in a player's words where there are some, with SQLite's and the system's own after them: SQLite
/// says "disk I/O error" for a full disk, among others.
Explained Explain(const std::exception& error, const std::unique_ptr<SQLite::Database>& connection) {
    const auto* const sqliteError = dynamic_cast<const SQLite::Exception*>(&error);
    const int code =
        sqliteError ? sqliteError->getErrorCode() & 0xff : SQLITE_ERROR;  // without an extended code's detail
    const bool isFromSystem = code == SQLITE_IOERR || code == SQLITE_FULL || code == SQLITE_CANTOPEN;
    const int cause = isFromSystem && connection ? sqlite3_system_errno(connection->getHandle()) : 0;
    const std::string detail = cause ? Format("{0}; {1}", error.what(), std::strerror(cause)) : error.what();

    std::string_view words;
    if (code == SQLITE_FULL || cause == ENOSPC || cause == EDQUOT) {
        words = Database::Failure::DiskFull;
    } else if (code == SQLITE_READONLY || cause == EROFS || cause == EACCES || cause == EPERM) {
        words = Database::Failure::ReadOnly;
    } else if (cause == EFBIG) {
        words = "the file may grow no larger";
    }
    if (words.empty()) return {detail, detail};
    return {std::string(words), Format("{0} ({1})", words, detail)};
}

}  // namespace

Database::Database(const fs::path& file, const char* schema) : m_file(file) {
    try {
        Open(schema);
    } catch (const SQLite::Exception& error) {
        if (!IsDamage(error)) Fail("open", error);
        Log::Error("{0} is damaged ({1}). It is kept as {2}, and begun anew", file.string(), error.what(), MoveAside());
        try {
            Open(schema);
        } catch (const SQLite::Exception& again) {
            Fail("open", again);
        }
    }
}

Database::~Database() = default;

std::vector<Database::Row> Database::Run(const char* statement, std::initializer_list<Value> values) {
    try {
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
    } catch (const SQLite::Exception& error) {
        Fail(std::string_view(statement).starts_with("SELECT") ? "read" : "write to", error);
    }
}

void Database::InTransaction(const std::function<void()>& work) {
    try {
        SQLite::Transaction transaction(*m_connection);
        work();
        transaction.commit();
    } catch (const SQLite::Exception& error) {
        Fail("write to", error);
    }
}

void Database::Open(const char* schema) {
    // SQLite makes a new file readable by all, and gives its log files the mode of the file.
    CreatePrivateFile(m_file);
    m_connection = std::make_unique<SQLite::Database>(m_file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    m_connection->exec(JournalSettings);
    m_connection->exec(schema);
    const std::string verdict = m_connection->execAndGet("PRAGMA integrity_check(1)").getString();
    if (verdict != "ok") throw SQLite::Exception(verdict, SQLITE_CORRUPT);
}

void Database::Fail(std::string_view doing, const std::exception& error) const {
    Explained why = Explain(error, m_connection);
    const std::string message = Format("Could not {0} {1}: {2}", doing, m_file.string(), why.Explanation);
    throw Failure(message, std::move(why.Reason), std::move(why.Explanation));
}

std::string Database::MoveAside() {
    // Closing would otherwise fold the log into the damaged file, or delete it; both are kept as they were found.
    if (m_connection) sqlite3_db_config(m_connection->getHandle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    m_connection.reset();

    std::string aside;
    for (int number = 1; aside.empty() || fs::exists(aside); ++number) {
        aside = Format("{0}.damaged-{1}", m_file.string(), number);
    }
    for (const char* const suffix : {"-wal", "-shm", ""}) {
        const std::string part = m_file.string() + suffix;
        if (fs::exists(part)) fs::rename(part, aside + suffix);
    }
    return aside;
}

}  // namespace Nalvo::Engine
