/*
 * Runs the start-up of the services and their common end. Unless told not to, Start launches
 * StartNimbrelServicesAsync, which logs the session in, creates the wrappers on it and then sets
 * them up; each step needs the one before. The stack holds the session at the bottom with the
 * wrappers above, and both set-up and Cleanup walk it from the top down. One cancellation source
 * covers the start-up and the later erasure checks.
 */
#include "Puzzle/NimbrelWrapper/NimbrelServices.h"

#include <ranges>
#include <stdexcept>

#include "Engine/Core/ScopeExit.h"
#include "Engine/Platform/KeyStore.h"
#include "Engine/Scene/Fields.h"
#include "Nimbrel/NimbrelSDK.h"
#include "Puzzle/NimbrelWrapper/NimbrelAds.h"
#include "Puzzle/NimbrelWrapper/NimbrelAnalytics.h"
#include "Puzzle/NimbrelWrapper/NimbrelAppConfiguration.h"
#include "Puzzle/NimbrelWrapper/NimbrelErasure.h"
#include "Puzzle/NimbrelWrapper/NimbrelPrivacy.h"
#include "Puzzle/NimbrelWrapper/NimbrelSession.h"
#include "Puzzle/NimbrelWrapper/NimbrelTermsOfService.h"

namespace Nalvo::Puzzle::NimbrelWrapper {

namespace {

namespace NimbrelSDK = Nimbrel::NimbrelSDK;

// Returns a reference to one of its arguments, so both must outlive the use of the result.
const std::string& FirstGiven(const std::string& preferred, const std::string& fallback) {
    return preferred.empty() ? fallback : preferred;
}

}  // namespace

bool NimbrelServices::HasNetworkConnection() {
    return Instance() && Instance()->m_session && Instance()->m_session->HasLoggedIn();
}

// Looks the instance up again after each frame, since the hub may be destroyed during the wait.
Task<bool> NimbrelServices::WaitNimbrelForLogin() {
    while (Instance() && Instance()->IsLoginPending()) co_await NextFrame();
    co_return HasNetworkConnection();
}

void NimbrelServices::Describe(Engine::Fields& fields) {
    fields("clientId", m_clientId);
    fields("clientSecret", m_clientSecret);
    fields("baseUrl", m_baseUrl);
    fields("runOnStartMethod", m_runOnStartMethod);
}

Ref<NimbrelAds> NimbrelServices::GetNimbrelAds() const {
    return m_ads.get();
}

Ref<NimbrelPrivacy> NimbrelServices::Privacy() const {
    return m_privacy.get();
}

std::optional<Nimbrel::Player> NimbrelServices::GetCurrentPlayer() const {
    // The wrapper can exist without an SDK session, as when the client identifier or secret is
    // empty, hence both tests.
    return m_session && m_session->Session() ? m_session->Session()->GetCurrentPlayer() : std::nullopt;
}

bool NimbrelServices::IsPlayerErased() const {
    return m_session && m_session->Session() && m_session->Session()->IsPlayerErased();
}

void NimbrelServices::AwakeAsInstance() {
    if (NimbrelSDK::IsEnabled()) return NimbrelSDK::Initialize();
    SetEnabled(false);
    Engine::Destroy(&Owner());
}

void NimbrelServices::Start() {
    if (m_runOnStartMethod) StartNimbrelServicesAsync(m_cancellationTokenSource.Token()).Forget();
}

void NimbrelServices::OnApplicationPause(bool isPaused) {
    // Each callback brings one half of the presence; the other half is the value stored last.
    OnPresenceChanged(isPaused, m_hasFocus);
}

void NimbrelServices::OnApplicationFocus(bool hasFocus) {
    // A desktop does not pause the game while the player is in the browser, so coming back counts as a resume.
    OnPresenceChanged(m_isPaused, hasFocus);
}

void NimbrelServices::OnPresenceChanged(bool isPaused, bool hasFocus) {
    // A restored window brings both the end of the pause and the focus, in either order: one return, one check.
    const bool wasAway = m_isPaused || !m_hasFocus;
    m_isPaused = isPaused;
    m_hasFocus = hasFocus;
    // If the pause ends first, the focus is still missing and nothing happens; when the focus
    // follows, wasAway is true and both halves hold, so one check runs. A repeated focus event
    // finds wasAway false.
    const bool isBack = wasAway && !m_isPaused && m_hasFocus;
    if (isBack && m_erasure) m_erasure->BlockIfDataErasureScheduled(m_cancellationTokenSource.Token()).Forget();
}

void NimbrelServices::OnDestroy() {
    if (IsInstance()) Cleanup();
}

Task<> NimbrelServices::StartNimbrelServicesAsync(CancellationToken token) {
    m_isStartingNimbrelServices = true;
    // Clears the flag on exceptions too. If it stayed set after a failure that left no session,
    // WaitNimbrelForLogin would poll without end.
    const Engine::ScopeExit end([this] { m_isStartingNimbrelServices = false; });
    const bool hasRun = co_await SetupSession(token);
    // A true hasRun means only that the set-up ran to its end. After a refused login the session
    // still exists, so the wrappers are created, but SetupServices sets none of them up.
    if (!hasRun || !m_session->Session()) co_return;
    CreateServices();
    co_await SetupServices(token);
}

Task<bool> NimbrelServices::SetupSession(CancellationToken token) {
    try {
        const Nimbrel::ServiceAccess access = co_await NimbrelSDK::PrepareAsync(token);
        // A value that the SDK supplies wins over the component's own field.
        m_session = std::make_shared<NimbrelSession>(FirstGiven(access.ClientId, m_clientId),
                                                     FirstGiven(access.ClientSecret, m_clientSecret));
        // Pushed before the login is awaited, so that a Cleanup during the wait disposes of the
        // session as well.
        m_nimbrelServiceStack.push_back(m_session);
        co_await m_session->SetupAsync(token);
        co_return true;
    } catch (const Engine::TaskCancelled&) {
        // Only the hub's own end cancels its work, when the game quits: nothing went wrong.
        Log::Info("The login was cancelled");
        Cleanup();
    } catch (const Engine::KeyStore::Unanswered& error) {
        Log::Warning("The services wait for the next launch: {0}", error.what());
    } catch (const std::exception& error) {
        Log::Error("The services cannot start: {0}", error.what());
    }
    co_return false;
}

void NimbrelServices::CreateServices() {
    const std::shared_ptr<Nimbrel::Session>& session = m_session->Session();
    m_termsOfService = std::make_shared<NimbrelTermsOfService>(session);
    m_analytics = std::make_shared<NimbrelAnalytics>(session);
    m_erasure = std::make_shared<NimbrelErasure>(session);
    m_ads = std::make_shared<NimbrelAds>(session);
    m_appConfiguration = std::make_shared<NimbrelAppConfiguration>(session);
    m_privacy = std::make_shared<NimbrelPrivacy>(session, m_baseUrl);
    // Set-up takes this list from its end: privacy, ads, analytics, configuration, erasure, terms.
    // The erasure check is awaited, so its dialog is done before the terms have their turn.
    m_nimbrelServiceStack.insert(m_nimbrelServiceStack.end(),
                                 {m_termsOfService, m_erasure, m_appConfiguration, m_analytics, m_ads, m_privacy});
}

Task<> NimbrelServices::SetupServices(CancellationToken token) {
    // A copy, since Cleanup may empty the stack during a wait. The session, at the bottom, is set up already.
    const std::vector services(m_nimbrelServiceStack.rbegin(), m_nimbrelServiceStack.rend() - 1);
    try {
        for (const std::shared_ptr<INimbrelService>& service : services) {
            // Tested before each service, because the token may be cancelled while an earlier
            // set-up is awaited.
            if (!m_session->HasLoggedIn() || token.IsCancelled()) break;
            Task<> setup = service->SetupAsync(token);
            if (service->AwaitForSetupAsync()) co_await std::move(setup);
        }
    } catch (const Engine::TaskCancelled&) {
        Log::Info("The set-up of the services was cancelled");
    }
}

bool NimbrelServices::IsLoginPending() const {
    // Covers the time before the session exists and the login itself. The set-up of the other
    // services does not count, so callers waiting for the login are let go while start-up still
    // runs.
    return m_isStartingNimbrelServices && (!m_session || m_session->IsLoggingIn());
}

void NimbrelServices::Cleanup() {
    // Comes first, so that running work is told to stop before the objects it uses are disposed
    // of.
    m_cancellationTokenSource.Cancel();
    // The wrappers go before the session that they were built on.
    for (const auto& service : m_nimbrelServiceStack | std::views::reverse) service->Dispose();
    // Emptied so that a second Cleanup, as after a cancelled login, disposes of nothing twice.
    m_nimbrelServiceStack.clear();
}

}  // namespace Nalvo::Puzzle::NimbrelWrapper
