#include "Nimbrel/NimbrelSDK.h"

#include <cstdlib>
#include <regex>
#include <stdexcept>
#include <vector>

#include "Engine/Core/Statics.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Scene/Content.h"
#include "Engine/Tasks/Background.h"
#include "Nimbrel/DeviceStore.h"
#include "Nimbrel/Http.h"

namespace Nimbrel {

namespace {

/// What preparing the SDK needs to know, gathered on the main thread.
struct Surroundings {
    ServiceAccess Hosted;
    StandIn::Starter StartStandIn;
    std::filesystem::path DataFolder;
    std::filesystem::path ContentFolder;
    Engine::KeyStore Keys;
};

struct Prepared {
    ServiceAccess Access;
    std::unique_ptr<DeviceStore> Store;
    std::unique_ptr<StandIn> Server;
};

std::optional<SdkSettings> s_settings;
Prepared s_prepared;

void Reset() {
    s_settings.reset();
    s_prepared = {};
}

std::string Variable(const char* name) {
    const char* const value = std::getenv(name);
    return value ? value : "";
}

std::string SecretMadeOnFirstRun(DeviceStore& store, const std::string& name, std::size_t byteCount) {
    if (auto stored = store.FindSecret(name)) return *stored;
    const std::string secret = RandomHex(byteCount);
    store.SetSecret(name, secret);
    return secret;
}

/// Where secrets are kept for some server, each store sealed with the device's key: the stand-in's store, and the
/// hosted servers'.
std::vector<std::filesystem::path> DeviceStoresIn(const std::filesystem::path& dataFolder) {
    static const std::regex storeName(R"(nimbrel(-[0-9a-f]{16})?\.db)");
    std::vector<std::filesystem::path> stores;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder, error)) {
        if (std::regex_match(entry.path().filename().string(), storeName)) stores.push_back(entry.path());
    }
    return stores;
}

/// Finds the key, and forgets the secrets that were sealed with one that is gone: nothing can open them again, and the
/// login registers a new player in place of the one they stood for.
Vault OpenVault(const Surroundings& surroundings, const std::stop_token& stop) {
    const std::vector<std::filesystem::path> stores = DeviceStoresIn(surroundings.DataFolder);
    const Engine::KeyStore::Found found =
        surroundings.Keys.FindOrAdd(Vault::NewKey(), !stores.empty(), stop, Vault::IsKey);
    const Vault vault(found.Key);
    if (found.HasLostSecrets) {
        for (const std::filesystem::path& store : stores) DeviceStore(store, vault).ForgetSecrets();
    }
    return vault;
}

Prepared PrepareStandIn(const Surroundings& surroundings, const Vault& vault) {
    if (!surroundings.StartStandIn) throw std::logic_error("The services have neither a hosted address nor a stand-in");
    auto store = std::make_unique<DeviceStore>(surroundings.DataFolder / "nimbrel.db", vault);
    const StandIn::Options options{
        .DatabaseFile = surroundings.DataFolder / "nimbrel-stand-in.db",
        .ContentFolder = surroundings.ContentFolder,
        .ClientId = SecretMadeOnFirstRun(*store, "client-id", 8),
        .ClientSecret = SecretMadeOnFirstRun(*store, "client-secret", 32),
    };
    std::unique_ptr<StandIn> server = surroundings.StartStandIn(options);
    const ServiceAccess access{server->Url(), options.ClientId, options.ClientSecret};
    return {access, std::move(store), std::move(server)};
}

Prepared PrepareHosted(const Surroundings& surroundings, const Vault& vault) {
    ServiceAccess access = surroundings.Hosted;
    if (!Http::IsSecureAddress(access.ServerUrl)) {
        throw std::invalid_argument("FENDLE_SERVICES_URL must be an https address, or an http address of this machine");
    }
    while (access.ServerUrl.ends_with('/')) access.ServerUrl.pop_back();

    // Each server has a store of its own, so that one's credential and events never go to another.
    const std::string fileName = "nimbrel-" + HashOf(access.ServerUrl).substr(0, 16) + ".db";
    return {access, std::make_unique<DeviceStore>(surroundings.DataFolder / fileName, vault), nullptr};
}

Prepared Prepare(const Surroundings& surroundings, const std::stop_token& stop) {
    const Vault vault = OpenVault(surroundings, stop);
    const bool isHosted = !surroundings.Hosted.ServerUrl.empty();
    return isHosted ? PrepareHosted(surroundings, vault) : PrepareStandIn(surroundings, vault);
}

}  // namespace

SdkSettings SdkSettings::FromEnvironment() {
    return {.Hosted{Variable("FENDLE_SERVICES_URL"), Variable("FENDLE_CLIENT_ID"), Variable("FENDLE_CLIENT_SECRET")}};
}

void NimbrelSDK::Enable(SdkSettings settings) {
    s_settings = std::move(settings);
    Engine::Statics::ResetAfterRun(&Reset);
}

bool NimbrelSDK::IsEnabled() {
    return s_settings.has_value();
}

void NimbrelSDK::Initialize() {
    if (!IsEnabled()) throw std::logic_error("The services are not enabled in this run");
    Http::Initialize();
}

Task<ServiceAccess> NimbrelSDK::PrepareAsync(CancellationToken token) {
    Engine::Platform& platform = Engine::Platform::Current();
    const Surroundings surroundings{s_settings.value().Hosted, s_settings->StartStandIn, platform.GetStorage().Folder(),
                                    Engine::Content::Current().Folder(), platform.GetKeyStore()};
    const auto prepare = [surroundings](const std::stop_token& stop) { return Prepare(surroundings, stop); };
    s_prepared = co_await Engine::RunInBackground(prepare, token);
    co_return s_prepared.Access;
}

std::string NimbrelSDK::ServerUrl() {
    return s_prepared.Access.ServerUrl;
}

std::string NimbrelSDK::Protect(std::string_view secret) {
    return Store().GetVault().Protect(secret);
}

DeviceStore& NimbrelSDK::Store() {
    if (!s_prepared.Store) throw std::logic_error("The services SDK is not prepared");
    return *s_prepared.Store;
}

std::chrono::milliseconds NimbrelSDK::RequestTimeLimit() {
    return s_settings.value().RequestTimeLimit;
}

}  // namespace Nimbrel
