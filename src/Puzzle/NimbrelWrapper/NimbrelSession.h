#pragma once

#include <memory>
#include <string>

#include "Nimbrel/Session.h"
#include "Puzzle/NimbrelWrapper/INimbrelService.h"

namespace Nalvo::Puzzle::NimbrelWrapper {

/// Signs the player in: it restores the stored session or registers a new player, in a few attempts.
class NimbrelSession final : public Engine::Object, public INimbrelService {
public:
    NimbrelSession(std::string clientId, std::string clientSecret);

    static std::string GetDistributionChannel() { return "GooglePlay"; }

    bool AwaitForSetupAsync() const override { return true; }
    Task<> SetupAsync(CancellationToken cancellationToken) override;
    void Dispose() override;

    /// Null without a client identifier and secret.
    const std::shared_ptr<Nimbrel::Session>& Session() const { return m_session; }

    bool HasLoggedIn() const { return m_hasLoggedIn; }

    /// True until a login has run to its end, and so for ever when none could begin.
    bool IsLoggingIn() const { return m_isLoggingIn; }

private:
    std::shared_ptr<Nimbrel::Session> CreateSessionParameters() const;
    Task<bool> RestoreOrRegisterNewSession(CancellationToken token);
    Task<> PostLoginPlayerCheck();

    std::string m_clientId;
    std::string m_clientSecret;
    std::shared_ptr<Nimbrel::Session> m_session;
    bool m_hasLoggedIn = false;
    bool m_isLoggingIn = true;
};

}  // namespace Nalvo::Puzzle::NimbrelWrapper
