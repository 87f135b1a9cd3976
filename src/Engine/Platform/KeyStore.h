#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <utility>

namespace Nalvo::Engine {

/// Keeps the one key with which the game encrypts its secrets: in the desktop's key store or, where none answers, in a
/// file that only this user can read. Once there is such a file, it stays in use. Once secrets are sealed with the
/// desktop's key, no file is started: they wait for the desktop to answer.
class KeyStore {
public:
    enum class Reach { FileOnly, Desktop };

    /// The key that a desktop's store keeps, after storing `newKey` there when it keeps none; none when it does not
    /// answer.
    using DesktopStore = std::function<std::optional<std::string>(const std::string& newKey, const std::stop_token&)>;

    /// Raised when the desktop's store does not answer, and only its key opens what is sealed.
    struct Unanswered : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    KeyStore(const std::filesystem::path& dataFolder, Reach reach);

    /// The desktop's store, reached through `library` (libsecret), which is loaded when the store is first asked:
    /// few runs need it, and the loader would otherwise bind it and all that it brings before the game starts. Where
    /// the library cannot be loaded, the store does not answer.
    static DesktopStore DesktopStoreIn(std::string library);

    /// Reaches for this store in place of the desktop's own.
    KeyStore(const std::filesystem::path& dataFolder, DesktopStore desktop)
        : m_file(dataFolder / "secret.key"), m_desktop(std::move(desktop)) {}

    /// The stored key; `newKey` becomes it when there is none yet. `hasSealedSecrets` says whether anything is
    /// encrypted with the key already: without a file, that was the desktop's key. The desktop may first ask the player
    /// to unlock its store, so this is not for the main thread.
    std::string FindOrAdd(const std::string& newKey, bool hasSealedSecrets, const std::stop_token& stop) const;

private:
    std::filesystem::path m_file;
    DesktopStore m_desktop;  ///< none where there is no desktop
};

}  // namespace Nalvo::Engine
