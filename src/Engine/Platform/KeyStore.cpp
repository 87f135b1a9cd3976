#include "Engine/Platform/KeyStore.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <dlfcn.h>

// For the types alone: the functions are looked up in the library once it is loaded.
#include <libsecret/secret.h>

#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Engine/Platform/Files.h"

namespace Nalvo::Engine {

namespace {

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

std::optional<std::string> AskLibrary(const SecretFunctions& secret, const std::string& newKey,
                                      const std::stop_token& stop) {
    const std::unique_ptr<GCancellable, decltype(secret.Unref)> cancellable(secret.NewCancellable(), secret.Unref);
    const std::stop_callback giveUpWhenStopped(stop, [&] { secret.Cancel(cancellable.get()); });
    return FindOrAddOnDesktop(secret, newKey, cancellable.get());
}

/// Keys are random text, so anything else in their file is damage: the end of a line that an editor added is not.
std::string KeyInFile(const std::filesystem::path& file) {
    std::string key = ReadWholeFile(file);
    while (!key.empty() && (key.back() == '\n' || key.back() == '\r')) key.pop_back();
    return key;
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
        return loaded->Functions ? AskLibrary(*loaded->Functions, newKey, stop) : std::nullopt;
    };
}

/// Where the key that sealed the secrets is kept.
struct KeyStore::Sealer {
    enum class Place { Nothing, Desktop, File, Unknown };

    Place Where = Place::Unknown;
    int UnansweredLaunches = 0;  ///< that waited for the desktop, where the place is unknown

    bool operator==(const Sealer&) const = default;
};

KeyStore::Found KeyStore::FindOrAdd(const std::string& newKey, bool hasSealedSecrets, const std::stop_token& stop,
                                    const KeyCheck& isKey) const {
    using enum Sealer::Place;
    Sealer recorded = ReadRecord();
    bool isFileDamaged = false;
    if (std::filesystem::exists(m_file)) {
        std::string key = KeyInFile(m_file);
        if (isKey ? isKey(key) : !key.empty()) {
            Record({File}, recorded);
            return {std::move(key)};
        }
        // Only this file's key opens the secrets, whatever the record says.
        const std::filesystem::path aside = SetFileAside();
        Log::Warning(
            "{0} holds no key, so it is kept as {1}, the secrets sealed with it are lost, and a new key takes "
            "its place",
            m_file.string(), aside.string());
        isFileDamaged = true;
        recorded = {File};
    }
    const Sealer sealer = hasSealedSecrets ? recorded : Sealer{Nothing};

    if (const std::optional<std::string> key = m_desktop ? AskDesktop(newKey, stop) : std::nullopt) {
        Record({Desktop}, recorded);
        if (sealer.Where != File) return {*key};
        if (!isFileDamaged) {
            Log::Warning(
                "{0} is gone, so the secrets sealed with its key are lost, and the desktop's key takes its place",
                m_file.string());
        }
        return {*key, true};
    }
    // The desktop may well hold a key, which a file written now would shut out for good.
    if (stop.stop_requested()) throw std::runtime_error("The game ended before the key store answered");
    const char* const silence = m_desktop ? "The desktop's key store does not answer" : "There is no desktop key store";
    // The desktop is asked again next time, and the secrets wait for a launch where it answers.
    if (sealer.Where == Desktop) {
        throw Unanswered(Format("{0}, and only its key opens the secrets kept here", silence));
    }
    if (sealer.Where == Unknown && sealer.UnansweredLaunches < LaunchesThatWaitForAnUnknownKey) {
        const int launch = sealer.UnansweredLaunches + 1;
        Record({Unknown, launch}, recorded);
        throw Unanswered(
            Format("{0}, and the secrets kept here may need its key, so they wait for it (launch {1} of "
                   "{2}; after that they are given up)",
                   silence, launch, LaunchesThatWaitForAnUnknownKey));
    }
    if (m_desktop) Log::Info("The desktop's key store does not answer, so the key is kept in {0}", m_file.string());

    if (sealer.Where == File && !isFileDamaged) {
        Log::Warning("{0} is gone, so the secrets sealed with its key are lost, and a new key takes its place",
                     m_file.string());
    } else if (sealer.Where == Unknown) {
        Log::Warning(
            "Neither the desktop's key store nor a key file opens the secrets kept here, so they are given up, "
            "and a new key takes their place");
    }
    ReplaceFile(m_file, newKey);
    Record({File}, recorded);
    return {newKey, sealer.Where != Nothing};
}

/// On a thread of its own, which is left to itself when the desktop does not answer in time: its library may wait
/// for a prompt or a bus that never answers, whatever it is told.
std::optional<std::string> KeyStore::AskDesktop(const std::string& newKey, const std::stop_token& stop) const {
    struct Asking {
        std::mutex Mutex;
        std::condition_variable_any Answered;
        std::optional<std::optional<std::string>> Answer;
        std::stop_source GiveUp;
    };
    const auto asking = std::make_shared<Asking>();
    std::thread([asking, desktop = m_desktop, newKey] {
        std::optional<std::string> answer = desktop(newKey, asking->GiveUp.get_token());
        const std::scoped_lock lock(asking->Mutex);
        asking->Answer = std::move(answer);
        asking->Answered.notify_all();
    }).detach();

    std::unique_lock lock(asking->Mutex);
    if (!asking->Answered.wait_for(lock, stop, m_patience, [&] { return asking->Answer.has_value(); })) {
        asking->GiveUp.request_stop();
        return std::nullopt;
    }
    return *asking->Answer;
}

/// Under the first name that is free, so that an earlier damaged file is kept too.
std::filesystem::path KeyStore::SetFileAside() const {
    constexpr int MostKept = 100;
    for (int copy = 1; copy <= MostKept; ++copy) {
        std::filesystem::path aside = m_file;
        aside += copy == 1 ? ".damaged" : Format(".damaged.{0}", copy);
        if (std::filesystem::exists(aside)) continue;
        if (rename(m_file.c_str(), aside.c_str()) != 0) ThrowLastError("Could not set aside", m_file);
        return aside;
    }
    throw std::runtime_error(Format("{0} is damaged, and {1} damaged copies of it are kept already; remove them",
                                    m_file.string(), MostKept));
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
