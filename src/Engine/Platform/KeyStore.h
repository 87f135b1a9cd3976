#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <utility>

namespace Nalvo::Engine {

/// Keeps the one key with which the game encrypts its secrets: in the desktop's key store or, where none answers, in a
/// file that only this user can read. Once there is such a file, it stays in use. A record beside it says where the
/// key that sealed the secrets is kept. Secrets sealed with the desktop's key wait for the desktop to answer, also
/// where there is no desktop; those sealed with a file that is gone or damaged are lost, and a new key takes its place.
/// A damaged file is set aside under another name, never deleted.
class KeyStore {
public:
    enum class Reach { FileOnly, Desktop };

    /// Secrets that an earlier version sealed have no record of their key, which may be the desktop's or that of a file
    /// that is gone. While the desktop does not answer, this many launches wait for it; the next one gives the secrets
    /// up rather than keep the services away for good.
    static constexpr int LaunchesThatWaitForAnUnknownKey = 2;

    /// How long the desktop's store is waited for. It may first ask the player to unlock it, and a library may not heed
    /// being cancelled, so the game goes on without it after that.
    static constexpr std::chrono::milliseconds DesktopPatience{5000};

    /// Whether a text read from the key file is a key at all.
    using KeyCheck = std::function<bool(const std::string& key)>;

    struct Found {
        std::string Key;
        bool HasLostSecrets = false;  ///< the secrets were sealed with a key that is gone, which this one cannot open
    };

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
    KeyStore(const std::filesystem::path& dataFolder, DesktopStore desktop,
             std::chrono::milliseconds patience = DesktopPatience)
        : m_file(dataFolder / "secret.key"),
          m_record(dataFolder / "sealed-with.txt"),
          m_desktop(std::move(desktop)),
          m_patience(patience) {}

    /// The stored key; `newKey` becomes it when there is none yet, or when the one that sealed the secrets is gone.
    /// `hasSealedSecrets` says whether anything is encrypted with the key already; `isKey` tells a damaged key file.
    /// The desktop may first ask the player to unlock its store, so this is not for the main thread.
    Found FindOrAdd(const std::string& newKey, bool hasSealedSecrets, const std::stop_token& stop,
                    const KeyCheck& isKey = {}) const;

private:
    struct Sealer;

    Sealer ReadRecord() const;
    void Record(const Sealer& sealer, const Sealer& recorded) const;
    std::optional<std::string> AskDesktop(const std::string& newKey, const std::stop_token& stop) const;
    std::filesystem::path SetFileAside() const;

    std::filesystem::path m_file;
    std::filesystem::path m_record;  ///< which key sealed the secrets: the desktop's or the file's
    DesktopStore m_desktop;          ///< none where there is no desktop
    std::chrono::milliseconds m_patience;
};

}  // namespace Nalvo::Engine
