/*
 * Wraps the SDK's configuration object as one of the services that NimbrelServices sets up and
 * disposes of.
 */
#pragma once

#include <memory>

#include "Nimbrel/AppConfiguration.h"
#include "Puzzle/NimbrelWrapper/INimbrelService.h"

namespace Nalvo::Puzzle::NimbrelWrapper {

/// Fetches the remote configuration once, and broadcasts it.
class NimbrelAppConfiguration final : public Engine::Object, public INimbrelService {
public:
    explicit NimbrelAppConfiguration(const std::shared_ptr<Nimbrel::Session>& session) : m_appConfiguration(session) {}

    // Start-up does not wait for the fetch, so listeners must cope with a signal that comes late
    // or not at all.
    bool AwaitForSetupAsync() const override { return false; }
    Task<> SetupAsync(CancellationToken cancellationToken) override;
    void Dispose() override { m_appConfiguration.Dispose(); }

private:
    Nimbrel::AppConfiguration m_appConfiguration;
};

}  // namespace Nalvo::Puzzle::NimbrelWrapper
