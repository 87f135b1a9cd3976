#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Nimbrel/Types.h"

namespace Nimbrel {

class DeviceStore;

/// Where a server is, and how the game proves itself to it.
struct ServiceAccess {
    std::string ServerUrl;
    std::string ClientId;
    std::string ClientSecret;
};

/// A server on this machine that answers as the hosted services would, for as long as it lives.
class StandIn {
public:
    struct Options {
        std::filesystem::path DatabaseFile;
        std::filesystem::path ContentFolder;  ///< holds services/, with the configuration and the pages
        std::string ClientId;                 ///< of the one client that is let in
        std::string ClientSecret;
    };
    using Starter = std::function<std::unique_ptr<StandIn>(const Options&)>;

    virtual ~StandIn() = default;
    virtual std::string Url() const = 0;
};

struct SdkSettings {
    /// Reads FENDLE_SERVICES_URL, FENDLE_CLIENT_ID and FENDLE_CLIENT_SECRET.
    static SdkSettings FromEnvironment();

    ServiceAccess Hosted;  ///< without an address, the stand-in is started instead
    std::chrono::milliseconds RequestTimeLimit = 5s;
    StandIn::Starter StartStandIn;  ///< raises an error when the stand-in cannot start
};

/// The SDK's state for one run of the game.
namespace NimbrelSDK {

/// Allows the coming run to use the services. Without this call it opens no socket and starts no server.
void Enable(SdkSettings settings = {});
bool IsEnabled();

/// Call this once, before anything below.
void Initialize();

/// Fetches the encryption key, opens the SDK's store and starts the stand-in, all off the main thread. Sessions can be
/// made once it has completed. It raises an error when the settings or the data folder cannot be used.
Task<ServiceAccess> PrepareAsync(CancellationToken token);

/// Empty until the SDK is prepared.
std::string ServerUrl();

/// The Base64 text of a secret, encrypted with the key that the device keeps for the game.
std::string Protect(std::string_view secret);

DeviceStore& Store();
std::chrono::milliseconds RequestTimeLimit();

}  // namespace NimbrelSDK

}  // namespace Nimbrel
