#include "Engine/Platform/KeyStore.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

#include <dlfcn.h>

// For the types alone: the functions are looked up in the library once it is loaded.
#include <libsecret/secret.h>

#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Engine/Platform/Files.h"

namespace Nalvo::Engine {

namespace {

/// Long enough to type a password into the desktop's prompt.
constexpr std::chrono::seconds Patience{20};

constexpr const char* SecretLibrary = "libsecret-1.so.0";

const SecretSchema KeySchema{"com.nalvo.Fendle", SECRET_SCHEMA_NONE, {{"purpose", SECRET_SCHEMA_ATTRIBUTE_STRING}}};

/// What the store calls, from libsecret and the GLib libraries that it brings with it.
struct SecretFunctions {
    decltype(&secret_password_lookup_sync) LookUp;
    decltype(&secret_password_store_sync) Store;
    decltype(&secret_password_free) FreePassword;
    decltype(&g_clear_error) ClearError;
    decltype(&g_cancellable_new) NewCancellable;
    decltype(&g_cancellable_cancel) Cancel;
    decltype(&g_object_unref) Unref;

    /// None where the library or one of its functions is missing. The library stays loaded: GLib cannot be unloaded.
    static std::optional<SecretFunctions> Load(const std::string& library) {
        void* const handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            Log::Info("The desktop's key store cannot be reached: {0}", dlerror());
            return std::nullopt;
        }
        bool isWhole = true;
        const auto find = [&]<class Function>(Function& function, const char* name) {
            function = reinterpret_cast<Function>(dlsym(handle, name));
            isWhole = isWhole && function;
        };
        SecretFunctions functions{};
        find(functions.LookUp, "secret_password_lookup_sync");
        find(functions.Store, "secret_password_store_sync");
        find(functions.FreePassword, "secret_password_free");
        find(functions.ClearError, "g_clear_error");
        find(functions.NewCancellable, "g_cancellable_new");
        find(functions.Cancel, "g_cancellable_cancel");
        find(functions.Unref, "g_object_unref");
        if (!isWhole) Log::Info("The desktop's key store cannot be reached: {0} lacks what it needs", library);
        return isWhole ? std::optional(functions) : std::nullopt;
    }
};

std::optional<std::string> FindOrAddOnDesktop(const SecretFunctions& secret, const std::string& newKey,
                                              GCancellable* cancellable) {
    GError* error = nullptr;
    const std::unique_ptr<gchar, decltype(secret.FreePassword)> stored(
        secret.LookUp(&KeySchema, cancellable, &error, "purpose", "encryption", nullptr), secret.FreePassword);
    if (stored) return stored.get();

    const bool isAdded = !error && secret.Store(&KeySchema, SECRET_COLLECTION_DEFAULT, "Fendle encryption key",
                                                newKey.c_str(), cancellable, &error, "purpose", "encryption", nullptr);
    secret.ClearError(&error);
    return isAdded ? std::optional(newKey) : std::nullopt;
}

std::optional<std::string> AskDesktop(const SecretFunctions& secret, const std::string& newKey,
                                      const std::stop_token& stop) {
    const std::unique_ptr<GCancellable, decltype(secret.Unref)> cancellable(secret.NewCancellable(), secret.Unref);
    const auto giveUp = [&] { secret.Cancel(cancellable.get()); };
    const std::stop_callback giveUpWhenStopped(stop, giveUp);
    const std::jthread giveUpInTime([&giveUp](const std::stop_token& answered) {
        std::mutex mutex;
        std::unique_lock lock(mutex);
        std::condition_variable_any().wait_for(lock, answered, Patience, [] { return false; });
        giveUp();
    });
    return FindOrAddOnDesktop(secret, newKey, cancellable.get());
}

}  // namespace

KeyStore::KeyStore(const std::filesystem::path& dataFolder, Reach reach)
    : KeyStore(dataFolder, reach == Reach::Desktop ? DesktopStoreIn(SecretLibrary) : nullptr) {}

KeyStore::DesktopStore KeyStore::DesktopStoreIn(std::string library) {
    struct Loaded {
        std::once_flag Once;
        std::optional<SecretFunctions> Functions;
    };
    return [library = std::move(library), loaded = std::make_shared<Loaded>()](const std::string& newKey,
                                                                               const std::stop_token& stop) {
        std::call_once(loaded->Once, [&] { loaded->Functions = SecretFunctions::Load(library); });
        return loaded->Functions ? AskDesktop(*loaded->Functions, newKey, stop) : std::nullopt;
    };
}

/// Where the key that sealed the secrets is kept.
struct KeyStore::Sealer {
    enum class Place { Nothing, Desktop, File, Unknown };

    Place Where = Place::Unknown;
    int UnansweredLaunches = 0;  ///< that waited for the desktop, where the place is unknown

    bool operator==(const Sealer&) const = default;
};

KeyStore::Found KeyStore::FindOrAdd(const std::string& newKey, bool hasSealedSecrets,
                                    const std::stop_token& stop) const {
    using enum Sealer::Place;
    const Sealer recorded = ReadRecord();
    if (std::filesystem::exists(m_file)) {
        Record({File}, recorded);
        return {ReadWholeFile(m_file)};
    }
    const Sealer sealer = hasSealedSecrets ? recorded : Sealer{Nothing};

    if (m_desktop) {
        if (const std::optional<std::string> key = m_desktop(newKey, stop)) {
            Record({Desktop}, recorded);
            if (sealer.Where != File) return {*key};
            Log::Warning(
                "{0} is gone, so the secrets sealed with its key are lost, and the desktop's key takes its place",
                m_file.string());
            return {*key, true};
        }
        // The desktop may well hold a key, which a file written now would shut out for good.
        if (stop.stop_requested()) throw std::runtime_error("The game ended before the key store answered");
        // The desktop is asked again next time.
        if (sealer.Where == Desktop) {
            throw Unanswered("The desktop's key store does not answer, and only its key opens the secrets kept here");
        }
        if (sealer.Where == Unknown && sealer.UnansweredLaunches < LaunchesThatWaitForAnUnknownKey) {
            const int launch = sealer.UnansweredLaunches + 1;
            Record({Unknown, launch}, recorded);
            throw Unanswered(
                Format("The desktop's key store does not answer, and the secrets kept here may need its key, "
                       "so they wait for it (launch {0} of {1}; after that they are given up)",
                       launch, LaunchesThatWaitForAnUnknownKey));
        }
        Log::Info("The desktop's key store does not answer, so the key is kept in {0}", m_file.string());
    }

    if (sealer.Where == File) {
        Log::Warning("{0} is gone, so the secrets sealed with its key are lost, and a new key takes its place",
                     m_file.string());
    } else if (sealer.Where != Nothing) {
        Log::Warning(
            "Neither the desktop's key store nor a key file opens the secrets kept here, so they are given up, "
            "and a new key takes their place");
    }
    ReplaceFile(m_file, newKey);
    Record({File}, recorded);
    return {newKey, sealer.Where != Nothing};
}

KeyStore::Sealer KeyStore::ReadRecord() const {
    using enum Sealer::Place;
    if (!std::filesystem::exists(m_record)) return {Unknown};
    std::istringstream record(ReadWholeFile(m_record));
    std::string place;
    record >> place;
    if (place == "desktop") return {Desktop};
    if (place == "file") return {File};
    // A record that cannot be read says no more than a missing one.
    int launches = 0;
    if (place == "unknown" && record >> launches) return {Unknown, std::max(launches, 0)};
    return {Unknown};
}

void KeyStore::Record(const Sealer& sealer, const Sealer& recorded) const {
    using enum Sealer::Place;
    if (sealer == recorded) return;
    switch (sealer.Where) {
        case Desktop: return ReplaceFile(m_record, "desktop\n");
        case File: return ReplaceFile(m_record, "file\n");
        case Unknown: return ReplaceFile(m_record, Format("unknown {0}\n", sealer.UnansweredLaunches));
        case Nothing: return;
    }
}

}  // namespace Nalvo::Engine
