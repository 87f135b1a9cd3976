#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace Nalvo::Engine {

class Database;

/// Small named ints and strings that last from run to run. Reads see a write at once; the writes reach the disk
/// together at the next `Commit`, so a kill never leaves half of a frame's changes.
class Preferences {
public:
    using Value = std::variant<int, std::string>;
    using Map = std::map<std::string, Value, std::less<>>;

    /// Opens the store in a file, or makes it where there is none. A damaged one is moved aside with a logged error.
    /// One that cannot be read, or made, for another reason raises an error: playing on would overwrite it, or keep
    /// nothing. A store that could not be made leaves no file behind.
    explicit Preferences(std::filesystem::path file);
    ~Preferences();

    /// A key that is absent, or holds the other kind of value, gives the fallback.
    int GetInt(std::string_view key, int fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    void SetInt(std::string_view key, int value) { Set(key, value); }
    void SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

    bool HasKey(std::string_view key) const { return m_entries.contains(key); }
    void DeleteKey(std::string_view key);
    void DeleteAll();

    const Map& Entries() const { return m_entries; }

    /// Saves the changes as one transaction; the runtime calls it once a frame. A failure is logged, and the changes
    /// are tried again about a second later, until they are saved.
    void Commit();

    /// Why the latest changes could not be saved, in a player's words such as "the disk is full"; empty while saving
    /// goes well.
    const std::string& SaveFailure() const { return m_saveFailure; }

    const std::filesystem::path& File() const { return m_file; }

private:
    void Set(std::string_view key, Value value);
    Database& Open();
    void Load();
    void WriteChanges();

    std::filesystem::path m_file;
    std::unique_ptr<Database> m_database;  ///< null after a failure, until the next try
    Map m_entries;
    std::set<std::string> m_changedKeys;
    int m_commitsToSkip = 0;
    std::string m_saveFailure;
};

}  // namespace Nalvo::Engine
