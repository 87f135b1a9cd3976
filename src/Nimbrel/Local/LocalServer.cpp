#include "Nimbrel/Local/LocalServer.h"

#include <ctime>
#include <fstream>
#include <mutex>
#include <thread>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "Engine/Core/Errors.h"
#include "Nimbrel/Local/LocalStore.h"
#include "Nimbrel/Protocol.h"
#include "Nimbrel/Secrets.h"

namespace Nimbrel::Local {

namespace {

using Json = nlohmann::ordered_json;
using Account = LocalStore::Account;

constexpr const char* Host = "127.0.0.1";
constexpr std::size_t LargestRequest = 1 << 20;

/// Ends a request with an error for its sender.
struct Refusal {
    Protocol::Status Status;
    const char* Error;
};

std::string DateOf(std::int64_t unixSeconds) {
    using namespace std::chrono;
    const year_month_day date(floor<days>(sys_seconds(seconds(unixSeconds))));
    return Nalvo::Format("{0}-{1:00}-{2:00}", int{date.year()}, unsigned{date.month()}, unsigned{date.day()});
}

/// Copying or printing JSON recurses, so a body is refused for nesting deeper than any request needs.
Json ReadBody(const httplib::Request& request) {
    constexpr int DeepestNesting = 8;
    return Json::parse(request.body, [](int depth, Json::parse_event_t, Json&) {
        if (depth > DeepestNesting) throw Refusal{Protocol::BadRequest, "bad-request"};
        return true;
    });
}

Json TermsOf(const Account& account) {
    return {{"state", account.HasAcceptedTerms ? "accepted" : "not-accepted"}};
}

Json ErasureOf(const Account& account) {
    if (account.ErasureDue) return {{"state", "scheduled"}, {"dueDate", DateOf(*account.ErasureDue)}};
    return {{"state", account.IsErased ? "succeeded" : "not-scheduled"}};
}

}  // namespace

class LocalServer::Implementation {
public:
    explicit Implementation(const Options& options)
        : m_store(options.DatabaseFile),
          m_folder(options.ContentFolder / "services"),
          m_clientId(options.ClientId),
          m_clientSecretHash(HashOf(options.ClientSecret)),
          m_clock(options.Clock ? options.Clock : [] { return std::int64_t{std::time(nullptr)}; }) {
        Configure();
        AddRoutes();
        Listen(options.Port);
    }

    ~Implementation() { m_server.stop(); }

    int Port() const { return m_port; }

private:
    using Operation = Json (Implementation::*)(const httplib::Request&);

    void Configure() {
        // A connection that is left open would hold up the game's exit.
        m_server.set_keep_alive_max_count(1).set_keep_alive_timeout(1).set_read_timeout(1s).set_write_timeout(1s);
        m_server.set_payload_max_length(LargestRequest);
        // The privacy page's address holds a token, which must reach neither a cache nor another site.
        m_server.set_default_headers({{"Cache-Control", "no-store"}, {"Referrer-Policy", "no-referrer"}});
    }

    void AddRoutes() {
        m_server.set_mount_point("/privacyweb", m_folder / "privacyweb");
        m_server.Post(Protocol::PlayersPath, Route(&Implementation::Register));
        m_server.Post(Protocol::SessionsPath, Route(&Implementation::Restore));
        m_server.Get(Protocol::PlayerPath, Route(&Implementation::GetPlayer));
        m_server.Post(Protocol::EventsPath, Route(&Implementation::AddEvents));
        m_server.Get(Protocol::ConfigurationPath, Route(&Implementation::GetConfiguration));
        m_server.Get(Protocol::TermsPath, Route(&Implementation::GetTerms));
        m_server.Put(Protocol::TermsPath, Route(&Implementation::AcceptTerms));
        m_server.Get(Protocol::ErasurePath, Route(&Implementation::GetErasure));
        m_server.Put(Protocol::ErasurePath, Route(&Implementation::ScheduleErasure));
        m_server.Delete(Protocol::ErasurePath, Route(&Implementation::WithdrawErasure));
    }

    void Listen(int port) {
        m_port = port == 0 ? m_server.bind_to_any_port(Host) : (m_server.bind_to_port(Host, port) ? port : -1);
        if (m_port < 0) throw std::runtime_error("The stand-in for the services cannot open a port");
        m_thread = std::jthread([this] {
            m_server.listen_after_bind();
            m_hasStopped = true;
        });
        // A server that is stopped before it runs would run for ever.
        while (!m_server.is_running() && !m_hasStopped) std::this_thread::yield();
    }

    httplib::Server::Handler Route(Operation operation) {
        return [this, operation](const httplib::Request& request, httplib::Response& response) {
            const auto [status, body] = Answer(operation, request);
            response.status = status;
            response.set_content(body.dump(), "application/json");
        };
    }

    std::pair<Protocol::Status, Json> Answer(Operation operation, const httplib::Request& request) {
        try {
            if (request.get_header_value(Protocol::ClientIdHeader) != m_clientId) throw UnknownClient;
            const std::scoped_lock lock(m_mutex);
            m_store.CatchUp(m_clock());
            return {Protocol::Ok, (this->*operation)(request)};
        } catch (const Refusal& refusal) {
            return {refusal.Status, {{"error", refusal.Error}}};
        } catch (const Json::exception&) {
            return {Protocol::BadRequest, {{"error", "bad-request"}}};
        } catch (const std::exception&) {
            Engine::LogCurrentError();
            return {Protocol::ServerError, {{"error", "server-error"}}};
        }
    }

    void CheckClientSecret(const httplib::Request& request) const {
        if (HashOf(request.get_header_value(Protocol::ClientSecretHeader)) != m_clientSecretHash) throw UnknownClient;
    }

    /// The player whose token came with the request. No request can name a player in any other way.
    Account SenderOf(const httplib::Request& request) {
        constexpr std::string_view Scheme = "Bearer ";
        const std::string header = request.get_header_value("Authorization");
        const auto account = m_store.FindByToken(header.starts_with(Scheme) ? header.substr(Scheme.size()) : "");
        if (!account) throw Refusal{Protocol::Unauthorized, "unknown-token"};
        return *account;
    }

    Json LogIn(const std::string& credential) {
        const auto account = m_store.FindByCredential(credential);
        if (!account) throw Refusal{Protocol::Unauthorized, Protocol::UnknownCredential};
        return {{"playerId", account->PlayerId},
                {"customerId", account->CustomerId},
                {"accessToken", m_store.IssueToken(*account, m_clock())}};
    }

    Json Register(const httplib::Request& request) {
        CheckClientSecret(request);
        const std::string credential = m_store.Register();
        Json login = LogIn(credential);
        login["refreshCredential"] = credential;
        return login;
    }

    Json Restore(const httplib::Request& request) {
        CheckClientSecret(request);
        return LogIn(ReadBody(request).at("refreshCredential"));
    }

    Json GetPlayer(const httplib::Request& request) {
        const Account account = SenderOf(request);
        Json events = Json::array();
        for (const LocalStore::Event& event : m_store.EventsOf(account)) {
            events.push_back({{"name", event.Name}, {"time", event.Time}});
            events.back()["parameters"] = Json::parse(event.ParametersJson);
        }
        return {{"customerId", account.CustomerId}, {"events", std::move(events)}};
    }

    Json AddEvents(const httplib::Request& request) {
        const Account account = SenderOf(request);
        const Json body = ReadBody(request);
        std::vector<LocalStore::Event> events;
        for (const Json& event : body.at("events")) {
            events.push_back({event.at("id"), event.at("name"), event.at("time"), event.at("parameters").dump()});
        }
        if (!account.IsErased) m_store.AddEvents(account, events);
        return {{"lastId", events.empty() ? "" : events.back().Id}};
    }

    Json GetConfiguration(const httplib::Request& request) {
        SenderOf(request);
        const std::filesystem::path file = m_folder / "configuration.json";
        Json configuration = Json::parse(std::ifstream(file), nullptr, /*allow_exceptions=*/false);
        if (!configuration.is_object()) throw std::runtime_error(file.string() + " is missing or is no JSON object");
        return configuration;
    }

    Json GetTerms(const httplib::Request& request) { return TermsOf(SenderOf(request)); }

    Json AcceptTerms(const httplib::Request& request) {
        Account account = SenderOf(request);
        account.HasAcceptedTerms = true;
        m_store.Save(account);
        return TermsOf(account);
    }

    Json GetErasure(const httplib::Request& request) { return ErasureOf(SenderOf(request)); }

    Json ScheduleErasure(const httplib::Request& request) {
        Account account = SenderOf(request);
        if (!account.ErasureDue && !account.IsErased) account.ErasureDue = m_clock() + LocalStore::ErasureDelay.count();
        m_store.Save(account);
        return ErasureOf(account);
    }

    /// An erased player was kept only to be told so.
    Json WithdrawErasure(const httplib::Request& request) {
        Account account = SenderOf(request);
        account.ErasureDue.reset();
        account.IsErased ? m_store.Remove(account) : m_store.Save(account);
        return ErasureOf(Account());
    }

    static constexpr Refusal UnknownClient{Protocol::Forbidden, "unknown-client"};

    std::mutex m_mutex;  ///< lets one request at a time use the store
    LocalStore m_store;
    std::filesystem::path m_folder;
    std::string m_clientId;
    std::string m_clientSecretHash;
    std::function<std::int64_t()> m_clock;

    httplib::Server m_server;
    int m_port = 0;
    std::atomic<bool> m_hasStopped = false;
    std::jthread m_thread;
};

LocalServer::LocalServer(const Options& options) : m_implementation(std::make_unique<Implementation>(options)) {}

LocalServer::~LocalServer() = default;

std::unique_ptr<StandIn> LocalServer::Start(const StandIn::Options& options) {
    return std::make_unique<LocalServer>(Options{options});
}

int LocalServer::Port() const {
    return m_implementation->Port();
}

std::string LocalServer::Url() const {
    return Nalvo::Format("http://{0}:{1}", Host, Port());
}

}  // namespace Nimbrel::Local
