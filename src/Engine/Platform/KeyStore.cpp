#include "Engine/Platform/KeyStore.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <optional>
#include <thread>

#include <libsecret/secret.h>

#include "Engine/Core/Log.h"
#include "Engine/Platform/Files.h"

namespace Nalvo::Engine {

namespace {

/// Long enough to type a password into the desktop's prompt.
constexpr std::chrono::seconds Patience{20};

const SecretSchema KeySchema{"com.nalvo.Fendle", SECRET_SCHEMA_NONE, {{"purpose", SECRET_SCHEMA_ATTRIBUTE_STRING}}};

std::optional<std::string> FindOrAddOnDesktop(const std::string& newKey, GCancellable* cancellable) {
    GError* error = nullptr;
    const std::unique_ptr<gchar, decltype(&secret_password_free)> stored(
        secret_password_lookup_sync(&KeySchema, cancellable, &error, "purpose", "encryption", nullptr),
        &secret_password_free);
    if (stored) return stored.get();

    const bool isAdded =
        !error && secret_password_store_sync(&KeySchema, SECRET_COLLECTION_DEFAULT, "Fendle encryption key",
                                             newKey.c_str(), cancellable, &error, "purpose", "encryption", nullptr);
    g_clear_error(&error);
    return isAdded ? std::optional(newKey) : std::nullopt;
}

std::optional<std::string> AskDesktop(const std::string& newKey, const std::stop_token& stop) {
    const std::unique_ptr<GCancellable, decltype(&g_object_unref)> cancellable(g_cancellable_new(), &g_object_unref);
    const auto giveUp = [&cancellable] { g_cancellable_cancel(cancellable.get()); };
    const std::stop_callback giveUpWhenStopped(stop, giveUp);
    const std::jthread giveUpInTime([&giveUp](const std::stop_token& answered) {
        std::mutex mutex;
        std::unique_lock lock(mutex);
        std::condition_variable_any().wait_for(lock, answered, Patience, [] { return false; });
        giveUp();
    });
    return FindOrAddOnDesktop(newKey, cancellable.get());
}

}  // namespace

KeyStore::KeyStore(const std::filesystem::path& dataFolder, Reach reach)
    : KeyStore(dataFolder, reach == Reach::Desktop ? DesktopStore(&AskDesktop) : nullptr) {}

std::string KeyStore::FindOrAdd(const std::string& newKey, bool hasSealedSecrets, const std::stop_token& stop) const {
    if (std::filesystem::exists(m_file)) return ReadWholeFile(m_file);

    if (m_desktop) {
        if (const std::optional<std::string> key = m_desktop(newKey, stop)) return *key;
        // The desktop may well hold a key, which a file written now would shut out for good.
        if (stop.stop_requested()) throw std::runtime_error("The game ended before the key store answered");
        // Without a file, what is sealed was sealed with the desktop's key. The desktop is asked again next time.
        if (hasSealedSecrets) {
            throw Unanswered("The desktop's key store does not answer, and only its key opens the secrets kept here");
        }
        Log::Info("The desktop's key store does not answer, so the key is kept in {0}", m_file.string());
    }
    ReplaceFile(m_file, newKey);
    return newKey;
}

}  // namespace Nalvo::Engine
