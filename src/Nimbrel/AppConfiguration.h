#pragma once

#include <string>

#include "Nimbrel/Session.h"

namespace Nimbrel {

/// Fetches the game's remote configuration.
class AppConfiguration final : public SessionService {
public:
    struct FetchResult {
        bool IsSuccessful = false;
        std::string Configuration;  ///< JSON text, as the server sent it
    };

    explicit AppConfiguration(std::shared_ptr<Session> session) : SessionService(std::move(session)) {}

    Task<FetchResult> FetchConfigurationAsync(CancellationToken token);
};

}  // namespace Nimbrel
