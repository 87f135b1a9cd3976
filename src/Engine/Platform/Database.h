#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace SQLite {
class Database;
}

namespace Nalvo::Engine {

/// An SQLite file of whole numbers and texts. A commit is safe from a kill without waiting for the disk, so it fits
/// into a frame, and its journal stays small, so that it never holds the last of a disk. Failures are raised as
/// `Failure`s. One thread at a time may use it.
class Database {
public:
    using Value = std::variant<std::int64_t, std::string>;

    /// Names the file, what was being done with it and why.
    class Failure : public std::runtime_error {
    public:
        Failure(const std::string& message, std::string reason, std::string explanation)
            : std::runtime_error(message), m_reason(std::move(reason)), m_explanation(std::move(explanation)) {}

        static constexpr std::string_view DiskFull = "the disk is full";
        static constexpr std::string_view ReadOnly = "the folder is read-only";

        /// Why, in a player's words such as `DiskFull` where there are some.
        const std::string& Reason() const { return m_reason; }
        /// The reason with SQLite's words and the system's.
        const std::string& Explanation() const { return m_explanation; }

    private:
        std::string m_reason;
        std::string m_explanation;
    };

    struct Row {
        std::int64_t Integer(std::size_t column) const { return std::get<std::int64_t>(Values.at(column)); }
        const std::string& Text(std::size_t column) const { return std::get<std::string>(Values.at(column)); }

        std::vector<Value> Values;
    };

    /// Opens or creates the file, and runs the statements of `schema`. A file that is damaged is kept under another
    /// name, with a logged error, and an empty one takes its place.
    Database(const std::filesystem::path& file, const char* schema);
    ~Database();

    /// Runs one statement, with a value for each `?` in it. A failure names the file.
    std::vector<Row> Run(const char* statement, std::initializer_list<Value> values = {});

    /// Keeps all of the work's changes, or none when it raises an error.
    void InTransaction(const std::function<void()>& work);

private:
    void Open(const char* schema);
    std::string MoveAside();
    [[noreturn]] void Fail(std::string_view doing, const std::exception& error) const;

    std::filesystem::path m_file;
    std::unique_ptr<SQLite::Database> m_connection;
};

}  // namespace Nalvo::Engine
