/*
 * Logs the player in: SetupAsync makes an SDK session, restores an earlier login or registers a
 * new player, and then records the player's credential in a local file. Standard exceptions on the
 * way are logged and go no further, so callers read the outcome from HasLoggedIn. NimbrelServices
 * also watches IsLoggingIn to know when the login has ended.
 */
#include "Puzzle/NimbrelWrapper/NimbrelSession.h"

#include "Engine/Core/Log.h"
#include "Nimbrel/NimbrelSDK.h"
#include "Puzzle/Utils/FileUtils.h"

namespace Nalvo::Puzzle::NimbrelWrapper {

namespace {

constexpr int LoginAttempts = 3;
constexpr std::chrono::milliseconds FirstWait = 1000ms;
constexpr const char* PlayerInfoFile = "player-info";

/// The players who logged in here last, whom the record keeps: a service that hands out a new player at every launch
/// must not grow the file without end.
constexpr std::size_t PlayersKept = 8;

}  // namespace

NimbrelSession::NimbrelSession(std::string clientId, std::string clientSecret)
    : m_clientId(std::move(clientId)), m_clientSecret(std::move(clientSecret)) {}

Task<> NimbrelSession::SetupAsync(CancellationToken cancellationToken) {
    m_hasLoggedIn = false;
    // Leaves before an SDK session is made, so NimbrelServices finds none and creates no wrappers.
    if (m_clientId.empty() || m_clientSecret.empty()) {
        Log::Error(m_clientId.empty() ? "No client identifier set" : "No client secret set");
        co_return;
    }

    m_isLoggingIn = true;
    m_session = CreateSessionParameters();
    try {
        m_hasLoggedIn = co_await RestoreOrRegisterNewSession(cancellationToken);
        if (m_hasLoggedIn) {
            // The login already counts here: an exception while the record is written is logged
            // below and leaves the player logged in.
            co_await PostLoginPlayerCheck();
        } else {
            Log::Warning("Could not restore or register new session");
        }
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
    // Reached after a caught exception too, so those who wait for the login are let go.
    m_isLoggingIn = false;
}

void NimbrelSession::Dispose() {
    if (m_session) m_session->Dispose();
}

std::shared_ptr<Nimbrel::Session> NimbrelSession::CreateSessionParameters() const {
    return std::make_shared<Nimbrel::Session>(Nimbrel::IdentitySessionParameters{
        .ServerUrl = Nimbrel::NimbrelSDK::ServerUrl(),
        .ClientId = m_clientId,
        .ClientVersion = FENDLE_VERSION,
        .ClientSecret = m_clientSecret,
        .DistributionChannel = GetDistributionChannel(),
    });
}

Task<bool> NimbrelSession::RestoreOrRegisterNewSession(CancellationToken token) {
    co_await EndWith(token);
    std::chrono::milliseconds wait = FirstWait;
    for (int attempts = 0; attempts < LoginAttempts; ++attempts) {
        // Chosen afresh on each attempt: if a failed one leaves nothing to restore, the next
        // registers a new player.
        Task<Nimbrel::Result> attempt = Nimbrel::Session::HasRestorableSession()
                                            ? m_session->RestoreAsync(token)
                                            : m_session->RegisterPlayerAsync(token);
        const Nimbrel::Result result = co_await std::move(attempt);
        if (result.IsSuccessful) co_return true;
        // The waits are 1, 2 and 4 seconds. The last failure is followed by its wait too, so
        // giving up takes at least 7 seconds.
        co_await Delay(wait);
        wait *= 2;
    }
    co_return false;
}

Task<> NimbrelSession::PostLoginPlayerCheck() {
    namespace FileUtils = Utils::FileUtils;
    const std::optional<Nimbrel::Player> player = m_session->GetCurrentPlayer();
    if (!player) co_return;
    const std::string credential = Nimbrel::NimbrelSDK::Protect(m_session->RefreshCredential());

    const std::optional<FileUtils::Dictionary> stored = co_await FileUtils::LoadDictionary(PlayerInfoFile);
    // Without a stored record this starts an empty one.
    FileUtils::Dictionary playerInfo = stored.value_or(FileUtils::Dictionary());
    // Taken out first, so that a returning player is entered anew as the latest. The loop below
    // then drops entries from the front: a ninth player makes the size 9, and one goes. It copies
    // the key, since the entry that holds it is being removed.
    playerInfo.Remove(player->PlayerId);
    playerInfo[player->PlayerId] = credential;
    while (playerInfo.size() > PlayersKept) playerInfo.Remove(std::string(playerInfo.begin()->first));
    co_await FileUtils::SaveDictionary(PlayerInfoFile, playerInfo);
}

}  // namespace Nalvo::Puzzle::NimbrelWrapper
