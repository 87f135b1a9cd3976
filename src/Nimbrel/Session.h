#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Nimbrel/Http.h"
#include "Nimbrel/Types.h"

namespace Nimbrel {

struct IdentitySessionParameters {
    std::string ServerUrl;
    std::string ClientId;
    std::string ClientVersion;
    std::string ClientSecret;
    std::string Locale;
    std::string DistributionChannel;
    std::string Definition;
    std::string BuildId;
};

/// A player's standing with the server. Every service sends its requests through one.
class Session final : public Engine::Object {
public:
    explicit Session(IdentitySessionParameters parameters) : m_parameters(std::move(parameters)) {}

    /// Whether a refresh credential is stored on this device.
    static bool HasRestorableSession();

    /// Logs the stored player in. A credential that the server no longer knows is forgotten.
    Task<Result> RestoreAsync(CancellationToken token);
    Task<Result> RegisterPlayerAsync(CancellationToken token);

    const IdentitySessionParameters& GetParameters() const { return m_parameters; }
    std::optional<Player> GetCurrentPlayer() const { return m_login.CurrentPlayer; }
    const std::string& AccessToken() const { return m_login.AccessToken; }
    const std::string& RefreshCredential() const { return m_login.RefreshCredential; }

    /// The server has erased the player: the customer identifier that it gave them is gone. The session keeps its
    /// token, with which the game tells the server that the player has been told.
    void ForgetErasedPlayer();
    bool IsPlayerErased() const { return m_isPlayerErased; }

    /// Sends a request in the player's name. An access token that has run out is renewed on the way.
    Task<Http::Response> CallAsync(std::string method, std::string path, std::string body, CancellationToken token);

    void Dispose();

private:
    struct Login {
        std::optional<Player> CurrentPlayer;
        std::string AccessToken;
        std::string RefreshCredential;
    };

    Task<Http::Response> SendLogin(const std::string& path, const std::string& credential, CancellationToken token);
    Task<Http::Response> SendAsPlayer(const std::string& method, const std::string& path, const std::string& body,
                                      CancellationToken token);
    Task<Http::Response> Send(Http::Request request, CancellationToken token);
    bool TryAdopt(const Http::Response& response, const std::string& credential);

    IdentitySessionParameters m_parameters;
    Login m_login;
    bool m_isPlayerErased = false;
    bool m_isDisposed = false;
};

/// Base of the objects that do one service's work on a session.
class SessionService : public Engine::Object {
public:
    /// Lets go of the session: later requests fail.
    void Dispose() { m_session.reset(); }

protected:
    /// Raises an error when there is no session.
    explicit SessionService(std::shared_ptr<Session> session);

    /// Null once disposed of.
    const Session* GetSession() const { return m_session.get(); }

    Task<Http::Response> CallAsync(std::string method, std::string path, CancellationToken token,
                                   std::string body = {});

private:
    std::shared_ptr<Session> m_session;
};

}  // namespace Nimbrel
