#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace SQLite {
class Database;
}

namespace Nalvo::Engine {

/// An SQLite file of whole numbers and texts. A commit is safe from a kill without waiting for the disk, so it fits
/// into a frame. Failures are raised as errors. One thread at a time may use it.
class Database {
public:
    using Value = std::variant<std::int64_t, std::string>;

    struct Row {
        std::int64_t Integer(std::size_t column) const { return std::get<std::int64_t>(Values.at(column)); }
        const std::string& Text(std::size_t column) const { return std::get<std::string>(Values.at(column)); }

        std::vector<Value> Values;
    };

    /// Opens or creates the file, and runs the statements of `schema`. A file that is damaged is kept under another
    /// name, with a logged error, and an empty one takes its place.
    Database(const std::filesystem::path& file, const char* schema);
    ~Database();

    /// Runs one statement, with a value for each `?` in it.
    std::vector<Row> Run(const char* statement, std::initializer_list<Value> values = {});

    /// Keeps all of the work's changes, or none when it raises an error.
    void InTransaction(const std::function<void()>& work);

private:
    void Open(const std::filesystem::path& file, const char* schema);
    std::string MoveAside(const std::filesystem::path& file);

    std::unique_ptr<SQLite::Database> m_connection;
};

}  // namespace Nalvo::Engine
