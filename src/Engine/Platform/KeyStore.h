#pragma once

#include <filesystem>
#include <stop_token>
#include <string>

namespace Nalvo::Engine {

/// Keeps the one key with which the game encrypts its secrets: in the desktop's key store or, where none answers, in a
/// file that only this user can read. Once there is such a file, it stays in use.
class KeyStore {
public:
    enum class Reach { FileOnly, Desktop };

    KeyStore(const std::filesystem::path& dataFolder, Reach reach)
        : m_file(dataFolder / "secret.key"), m_reach(reach) {}

    /// The stored key; `newKey` becomes it when there is none yet. The desktop may first ask the player to unlock its
    /// store, so this is not for the main thread.
    std::string FindOrAdd(const std::string& newKey, const std::stop_token& stop) const;

private:
    std::filesystem::path m_file;
    Reach m_reach;
};

}  // namespace Nalvo::Engine
