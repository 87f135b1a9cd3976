#pragma once

#include <memory>
#include <string>

#include "Nimbrel/Analytics.h"
#include "Puzzle/NimbrelWrapper/INimbrelService.h"
#include "Puzzle/NimbrelWrapper/ServiceSignals.h"

namespace Nalvo::Puzzle::NimbrelWrapper {

/// Hands the game's analytics events to the SDK, from the moment it is made.
class NimbrelAnalytics final : public Engine::Object, public INimbrelService {
public:
    explicit NimbrelAnalytics(const std::shared_ptr<Nimbrel::Session>& session);

    bool AwaitForSetupAsync() const override { return false; }
    Task<> SetupAsync(CancellationToken) override { co_return; }
    void Dispose() override;

    /// Logs an event as it stands, without the common parameters.
    void SendAnalytics(const std::string& eventName, const Nimbrel::Parameters& eventParams);

private:
    void OnNimbrelEventSignal(const NimbrelAnalyticsEventSignal& data);

    Nimbrel::Analytics m_analytics;
};

}  // namespace Nalvo::Puzzle::NimbrelWrapper
