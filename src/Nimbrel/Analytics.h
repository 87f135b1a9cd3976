#pragma once

#include <string>

#include "Nimbrel/Session.h"

namespace Nimbrel {

/// Delivers events in order, each once. They wait on disk through outages, failed logins and restarts.
class Analytics final : public SessionService {
public:
    explicit Analytics(std::shared_ptr<Session> session);

    void Log(const std::string& eventName, const Parameters& parameters);

    void Dispose();

private:
    void StartDelivery();
    Task<> Deliver();

    Task<> m_delivery;
    CancellationSource m_disposal;
};

}  // namespace Nimbrel
