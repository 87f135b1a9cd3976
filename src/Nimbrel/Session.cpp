/*
 * Logs a player in, keeps the resulting login in memory and the refresh credential in the device's
 * store, and sends requests with the access token. Registering and restoring both go through
 * SendLogin and then TryAdopt, the one place where a login is accepted. CallAsync needs such a
 * login first, and renews it through RestoreAsync when the server answers 401. All requests leave
 * through Send, which refuses them once the session is disposed of.
 */
#include "Nimbrel/Session.h"

#include <stdexcept>

#include "Nimbrel/DeviceStore.h"
#include "Nimbrel/NimbrelSDK.h"
#include "Nimbrel/Protocol.h"

namespace Nimbrel {

namespace {

constexpr const char* CredentialName = "refresh-credential";

/// Never the body, which is the server's to fill and may hold anything.
std::string ReasonForLog(const Http::Response& response) {
    if (response.Status == 0) return response.Failure;
    if (response.Status == Protocol::Forbidden) return "the server refused the client identifier or secret";
    // A successful status gets this far when TryAdopt turned down the fields of the answer,
    // because one was missing or too long.
    return response.IsOk() ? "the answer makes no sense" : Nalvo::Format("HTTP status {0}", response.Status);
}

}  // namespace

bool Session::HasRestorableSession() {
    return NimbrelSDK::Store().FindSecret(CredentialName).has_value();
}

Task<Result> Session::RestoreAsync(CancellationToken token) {
    const std::optional<std::string> credential = NimbrelSDK::Store().FindSecret(CredentialName);
    if (!credential) co_return Result{false};

    const Http::Response response = co_await SendLogin(Protocol::SessionsPath, *credential, token);
    // Just this explicit answer drops the stored credential. After a lost connection or a server
    // error it stays, so that a later attempt can still restore the player.
    if (response.Status == Protocol::Unauthorized && response.Field("error") == Protocol::UnknownCredential) {
        NimbrelSDK::Store().RemoveSecret(CredentialName);
        m_login = {};
    }
    co_return Result{TryAdopt(response, *credential)};
}

Task<Result> Session::RegisterPlayerAsync(CancellationToken token) {
    // The empty credential makes SendLogin leave that field out; the server's answer brings the
    // new one.
    const Http::Response response = co_await SendLogin(Protocol::PlayersPath, "", token);
    if (!TryAdopt(response, response.Field("refreshCredential"))) co_return Result{false};
    // Stored after adoption, so a rejected answer cannot overwrite a credential that still works.
    NimbrelSDK::Store().SetSecret(CredentialName, m_login.RefreshCredential);
    co_return Result{true};
}

// The texts are taken by value because this coroutine needs them again after it has been
// suspended, for the second attempt.
Task<Http::Response> Session::CallAsync(std::string method, std::string path, std::string body,
                                        CancellationToken token) {
    if (!m_login.CurrentPlayer) co_return Http::Response{.Failure = "no player is logged in"};

    const Http::Response response = co_await SendAsPlayer(method, path, body, token);
    if (response.Status != Protocol::Unauthorized) co_return response;

    const Result renewal = co_await RestoreAsync(token);
    // When the renewal fails, the caller gets the first 401 rather than the reason for the failed
    // login.
    if (!renewal.IsSuccessful) co_return response;
    // SendAsPlayer reads the access token anew, so this attempt carries the renewed one. It is the
    // last: another 401 goes to the caller, which rules out an endless loop.
    co_return co_await SendAsPlayer(method, path, body, token);
}

void Session::ForgetErasedPlayer() {
    if (m_login.CurrentPlayer) m_login.CurrentPlayer->CustomerId.clear();
    // The mark lasts until TryAdopt accepts another login.
    m_isPlayerErased = true;
}

void Session::Dispose() {
    // The flag also concerns requests already under way: a login answer that arrives later is
    // turned down in TryAdopt, and cannot fill the emptied login again.
    m_isDisposed = true;
    m_login = {};
}

// Not a coroutine, and neither is SendAsPlayer: the request is complete before the function
// returns, so the referenced texts need not outlive the call.
Task<Http::Response> Session::SendLogin(const std::string& path, const std::string& credential,
                                        CancellationToken token) {
    Parameters fields{{"clientVersion", m_parameters.ClientVersion},
                      {"locale", m_parameters.Locale},
                      {"distributionChannel", m_parameters.DistributionChannel},
                      {"definition", m_parameters.Definition},
                      {"buildId", m_parameters.BuildId}};
    if (!credential.empty()) fields["refreshCredential"] = credential;
    const Parameters headers{{Protocol::ClientSecretHeader, m_parameters.ClientSecret}};
    return Send({"POST", m_parameters.ServerUrl + path, headers, Http::ToJson(fields)}, std::move(token));
}

Task<Http::Response> Session::SendAsPlayer(const std::string& method, const std::string& path, const std::string& body,
                                           CancellationToken token) {
    const Parameters headers{{"Authorization", "Bearer " + m_login.AccessToken}};
    return Send({method, m_parameters.ServerUrl + path, headers, body}, std::move(token));
}

Task<Http::Response> Session::Send(Http::Request request, CancellationToken token) {
    // The refusal is an ordinary response with a failure text, so callers need no separate path
    // for a session that has ended.
    if (m_isDisposed) co_return Http::Response{.Failure = "the session has ended"};
    request.Headers[Protocol::ClientIdHeader] = m_parameters.ClientId;
    request.TimeLimit = NimbrelSDK::RequestTimeLimit();
    co_return co_await Http::SendAsync(request, token);
}

bool Session::TryAdopt(const Http::Response& response, const std::string& credential) {
    const Player player{response.Field("playerId"), response.Field("customerId")};
    const std::string accessToken = response.Field("accessToken");
    // Each of them is kept, and the player's identifier in a file that grows by one entry for each player.
    const bool isTooLong = player.PlayerId.size() > Protocol::LongestIdentifier ||
                           player.CustomerId.size() > Protocol::LongestIdentifier ||
                           accessToken.size() > Protocol::LongestToken || credential.size() > Protocol::LongestToken;
    // A login is taken whole or not at all. Values right at the limit pass: an identifier of 256
    // bytes is accepted, one of 257 is not.
    if (!response.IsOk() || player.PlayerId.empty() || accessToken.empty() || credential.empty() || isTooLong) {
        Log::Info("A login attempt failed: {0}", ReasonForLog(response));
        return false;
    }
    // The session may have been disposed of while the answer was awaited.
    if (m_isDisposed) return false;
    m_login = {player, accessToken, credential};
    m_isPlayerErased = false;
    return true;
}

SessionService::SessionService(std::shared_ptr<Session> session) : m_session(std::move(session)) {
    if (!m_session) throw std::invalid_argument("A service needs a session");
}

Task<Http::Response> SessionService::CallAsync(std::string method, std::string path, CancellationToken token,
                                               std::string body) {
    // The session is gone after the service's Dispose, which leaves the session itself running for
    // others that share it.
    if (!m_session) co_return Http::Response{.Failure = "the service was disposed of"};
    co_return co_await m_session->CallAsync(method, path, body, token);
}

}  // namespace Nimbrel
