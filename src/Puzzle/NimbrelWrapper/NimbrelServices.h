#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Nimbrel/Types.h"
#include "Puzzle/Utils/PersistentSingleton.h"

namespace Nalvo::Puzzle::NimbrelWrapper {

class INimbrelService;
class NimbrelAds;
class NimbrelAnalytics;
class NimbrelAppConfiguration;
class NimbrelErasure;
class NimbrelPrivacy;
class NimbrelSession;
class NimbrelTermsOfService;

/// The game's one door to the services: it signs the player in, then sets up a wrapper for each service. It survives
/// scene loads. In a run that has not enabled the SDK it removes its object, and the game is offline.
class NimbrelServices final : public Utils::PersistentSingleton<NimbrelServices> {
public:
    /// Whether the player is logged in. It says nothing about the network at this moment.
    static bool HasNetworkConnection();

    /// Completes once no login is running, with whether the player is logged in. Without a hub that is at once.
    static Task<bool> WaitNimbrelForLogin();

    void Describe(Engine::Fields& fields) override;

    /// Both are empty until the login has ended.
    Ref<NimbrelAds> GetNimbrelAds() const;
    Ref<NimbrelPrivacy> Privacy() const;

    std::optional<Nimbrel::Player> GetCurrentPlayer() const;

    /// Whether the erasure check has learnt that the current player's data has been erased.
    bool IsPlayerErased() const;

    /// True from the login until the erasure and terms dialogs, if any are due, have been answered.
    bool IsStarting() const { return m_isStartingNimbrelServices; }

private:
    void AwakeAsInstance() override;
    void Start() override;
    void OnApplicationPause(bool isPaused) override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnDestroy() override;

    /// Checks for an erasure when the player comes back: once the game is both on the screen and in focus again.
    void OnPresenceChanged(bool isPaused, bool hasFocus);

    Task<> StartNimbrelServicesAsync(CancellationToken token);
    Task<bool> SetupSession(CancellationToken token);
    void CreateServices();
    Task<> SetupServices(CancellationToken token);
    bool IsLoginPending() const;
    void Cleanup();

    std::string m_clientId;      ///< for a hosted service, unless the environment names one
    std::string m_clientSecret;  ///< likewise
    std::string m_baseUrl;       ///< of the privacy page; empty for the server's own
    bool m_runOnStartMethod = true;
    bool m_isPaused = false;
    bool m_hasFocus = true;

    std::vector<std::shared_ptr<INimbrelService>> m_nimbrelServiceStack;
    bool m_isStartingNimbrelServices = false;
    CancellationSource m_cancellationTokenSource;
    std::shared_ptr<NimbrelSession> m_session;
    std::shared_ptr<NimbrelTermsOfService> m_termsOfService;
    std::shared_ptr<NimbrelAnalytics> m_analytics;
    std::shared_ptr<NimbrelErasure> m_erasure;
    std::shared_ptr<NimbrelAds> m_ads;
    std::shared_ptr<NimbrelAppConfiguration> m_appConfiguration;
    std::shared_ptr<NimbrelPrivacy> m_privacy;
};

}  // namespace Nalvo::Puzzle::NimbrelWrapper
