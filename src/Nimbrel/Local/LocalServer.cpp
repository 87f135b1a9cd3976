#include "Nimbrel/Local/LocalServer.h"

#include <atomic>
#include <cctype>
#include <charconv>
#include <ctime>
#include <fstream>
#include <limits>
#include <list>
#include <map>
#include <mutex>
#include <thread>

#include <boost/asio/dispatch.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <nlohmann/json.hpp>

#include "Engine/Core/Errors.h"
#include "Nimbrel/Local/LocalStore.h"
#include "Nimbrel/Protocol.h"
#include "Nimbrel/Secrets.h"

namespace Nimbrel::Local {

namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using Tcp = net::ip::tcp;
using Json = nlohmann::ordered_json;
using Account = LocalStore::Account;
using Request = http::request<http::string_body>;
using Reply = http::response<http::string_body>;

constexpr const char* Host = "127.0.0.1";
constexpr std::string_view PagesPath = "/privacyweb";

// Every program of this machine can reach the stand-in, so what a connection may cost is bounded: the request line and
// the headers together, the body, and the time from the connection to the end of the head, to the end of the body and
// to the end of the answer. A sender that drips bytes keeps its connection no longer than one that sends none.
constexpr std::uint32_t LargestHead = 16 * 1024;
constexpr std::uint64_t LargestRequest = 1 << 20;
/// All that one connection may send, whatever it is made of: head, body, the framing of a chunked body and its
/// trailers. What the parser has not taken yet waits in a buffer of its own bound; a chunk's size line or extension,
/// or a trailer, that runs past it ends the request.
constexpr std::uint64_t LargestReading = LargestHead + LargestRequest + 64 * 1024;
constexpr std::size_t LargestUnparsed = 2 * LargestHead;
constexpr auto HeadTime = 2s;
constexpr auto BodyTime = 5s;
constexpr auto AnswerTime = 5s;
/// After an answer, what the sender still sends is read and dropped for so long, so that closing does not reset the
/// connection before the answer has been read.
constexpr auto LingerTime = 1s;
/// Beyond this, the connection that has been reading longest is closed for the newest.
constexpr std::size_t MostConnections = 64;
constexpr int ServingThreadCount = 2;

/// A player who has been erased and told so, and then forgotten.
struct Erased {
    std::optional<std::int64_t> At;  ///< none for an erasure of an earlier version, which kept no time
};

/// Ends a request with an error for its sender.
struct Refusal {
    Protocol::Status Status;
    const char* Error;
    std::optional<Erased> Erasure = std::nullopt;  ///< for a token of a forgotten player
};

std::string DateOf(std::int64_t unixSeconds) {
    using namespace std::chrono;
    const year_month_day date(floor<days>(sys_seconds(seconds(unixSeconds))));
    return Nalvo::Format("{0}-{1:00}-{2:00}", int{date.year()}, unsigned{date.month()}, unsigned{date.day()});
}

constexpr Refusal TooLarge{Protocol::PayloadTooLarge, "too-large"};

/// What one request may have the stand-in store: the game sends 50 events at a time, each with a few parameters.
constexpr std::size_t MostEventsPerRequest = 500;
constexpr std::size_t LargestEventParameters = 16 * 1024;
constexpr std::size_t LongestEventText = 256;

/// Copying or printing JSON recurses, so a body is refused for nesting deeper than any request needs; and each value
/// costs far more in memory than its text, so their number is bounded too.
Json ReadBody(const Request& request) {
    constexpr int DeepestNesting = 8;
    constexpr std::size_t MostValues = 20'000;
    std::size_t values = 0;
    return Json::parse(request.body(), [&values](int depth, Json::parse_event_t event, Json&) {
        if (depth > DeepestNesting) throw Refusal{Protocol::BadRequest, "bad-request"};
        const bool isValue = event == Json::parse_event_t::value || event == Json::parse_event_t::object_start ||
                             event == Json::parse_event_t::array_start;
        if (isValue && ++values > MostValues) throw TooLarge;
        return true;
    });
}

/// An event's text, refused when it is no text or longer than any that the game sends.
std::string EventText(const Json& event, const char* name) {
    const std::string& text = event.at(name).get_ref<const std::string&>();
    if (text.size() > LongestEventText) throw TooLarge;
    return text;
}

std::string TextOf(beast::string_view text) {
    return {text.data(), text.size()};
}

/// Whether the query of a request's target holds the pair `name=value`, as it stands.
bool HasInQuery(beast::string_view target, std::string_view pair) {
    const std::size_t start = target.find('?');
    if (start == beast::string_view::npos) return false;
    const std::string_view query(target.data() + start + 1, target.size() - start - 1);
    return std::ranges::any_of(std::views::split(query, '&'),
                               [&](const auto& part) { return std::string_view(part.begin(), part.end()) == pair; });
}

/// The path of a request's target without its query, with its escapes decoded; empty when an escape is malformed.
std::string PathOf(beast::string_view target) {
    const std::string_view path(target.data(), std::min(target.find('?'), target.size()));
    std::string decoded;
    for (std::size_t at = 0; at < path.size(); ++at) {
        if (path[at] != '%') {
            decoded += path[at];
            continue;
        }
        unsigned value = 0;
        const char* const digits = path.data() + at + 1;
        if (at + 2 >= path.size() || std::from_chars(digits, digits + 2, value, 16).ptr != digits + 2) return "";
        decoded += static_cast<char>(value);
        at += 2;
    }
    return decoded;
}

/// The file of the pages' folder that a path below `PagesPath` names. Each step of the path must be a plain name, so
/// that none can climb out of the folder or reach a hidden file; a path that ends with a slash names its index.
std::optional<std::filesystem::path> PageFile(const std::filesystem::path& folder, std::string_view name) {
    std::string path(name.starts_with('/') ? name.substr(1) : name);
    if (path.empty() || path.ends_with('/')) path += "index.html";
    std::filesystem::path file = folder;
    for (const auto step : std::views::split(std::string_view(path), '/')) {
        const std::string_view text(step.begin(), step.end());
        const bool isPlain = !text.empty() && text.front() != '.' && std::ranges::all_of(text, [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_';
        });
        if (!isPlain) return std::nullopt;
        file /= text;
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    return file;
}

const char* ContentTypeOf(const std::filesystem::path& file) {
    constexpr std::pair<const char*, const char*> Types[] = {{".html", "text/html"},     {".css", "text/css"},
                                                             {".js", "text/javascript"}, {".svg", "image/svg+xml"},
                                                             {".png", "image/png"},      {".json", "application/json"}};
    for (const auto& [extension, type] : Types) {
        if (file.extension() == extension) return type;
    }
    return "application/octet-stream";
}

/// Every answer closes its connection, so that none is left open to hold up the game's exit.
Reply NewReply(http::status status, unsigned version) {
    Reply reply(status, version);
    // The privacy page's address holds a token, which must reach neither a cache nor another site.
    reply.set(http::field::cache_control, "no-store");
    reply.set("Referrer-Policy", "no-referrer");
    reply.keep_alive(false);
    reply.prepare_payload();
    return reply;
}

Json ErasedAnswer(std::optional<std::int64_t> erasedAt) {
    Json answer = {{"state", "succeeded"}};
    if (erasedAt) answer["erasedTime"] = std::to_string(*erasedAt);
    return answer;
}

Json TermsOf(const Account& account) {
    return {{"state", account.HasAcceptedTerms ? "accepted" : "not-accepted"}};
}

/// Times go out as seconds since 1970, so that a page can show them in the player's own time zone.
Json ErasureOf(const Account& account) {
    if (account.ErasureDue) {
        return {{"state", "scheduled"},
                {"dueDate", DateOf(*account.ErasureDue)},
                {"dueTime", std::to_string(*account.ErasureDue)}};
    }
    if (!account.IsErased) return {{"state", "not-scheduled"}};
    return ErasedAnswer(account.ErasedAt);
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
        // A page left open in the browser, or a token read off it, must not reach the player's record after the run
        // that it was handed to; the stored refresh credential signs the next run in.
        m_store.ForgetTokens();
        AddRoutes();
        Listen(options.Port);
    }

    int Port() const { return m_port; }

private:
    class Connection;
    using Operation = Json (Implementation::*)(const Request&);

    /// The threads that run the context. Going, they stop it first, so that no thread is left behind and none is waited
    /// for in vain; that holds too when the set-up fails after some of them have started. No connection is waited for:
    /// those that are open close with the context.
    class ServingThreads {
    public:
        explicit ServingThreads(net::io_context& context) : m_context(context) {}
        ServingThreads(const ServingThreads&) = delete;
        ServingThreads& operator=(const ServingThreads&) = delete;
        ~ServingThreads() {
            m_context.stop();
            for (std::thread& thread : m_threads) thread.join();
        }

        void Add(std::function<void()> work) {
            m_threads.reserve(ServingThreadCount);
            m_threads.emplace_back(std::move(work));
        }

    private:
        net::io_context& m_context;
        std::vector<std::thread> m_threads;
    };

    struct Route {
        http::verb Method;
        std::string_view Path;
        Operation Run;
    };

    /// Called on the serving threads, for as many requests at once as there are threads.
    Reply Respond(const Request& request) {
        const std::string path = PathOf(request.target());
        const bool isHead = request.method() == http::verb::head;
        Reply reply = NewReply(http::status::not_found, request.version());
        const std::string_view page = std::string_view(path).substr(std::min(path.size(), PagesPath.size()));
        if ((isHead || request.method() == http::verb::get) && path.starts_with(PagesPath) &&
            (page.empty() || page.starts_with('/'))) {
            if (const auto file = PageFile(m_folder / "privacyweb", page)) {
                std::ifstream in(*file, std::ios::binary);
                reply.body().assign(std::istreambuf_iterator<char>(in), {});
                reply.result(http::status::ok);
                reply.set(http::field::content_type, ContentTypeOf(*file));
            }
        } else if (const auto route = std::ranges::find_if(m_routes,
                                                           [&](const Route& candidate) {
                                                               return candidate.Method == request.method() &&
                                                                      path == candidate.Path;
                                                           });
                   route != m_routes.end()) {
            const auto [status, body] = Answer(route->Run, request);
            reply.result(status);
            reply.body() = body.dump();
            reply.set(http::field::content_type, "application/json");
        }
        reply.prepare_payload();
        if (isHead) reply.body().clear();
        return reply;
    }

    void AddRoutes() {
        using enum http::verb;
        m_routes = {{post, Protocol::PlayersPath, &Implementation::Register},
                    {post, Protocol::SessionsPath, &Implementation::Restore},
                    {get, Protocol::PlayerPath, &Implementation::GetPlayer},
                    {post, Protocol::EventsPath, &Implementation::AddEvents},
                    {get, Protocol::ConfigurationPath, &Implementation::GetConfiguration},
                    {get, Protocol::TermsPath, &Implementation::GetTerms},
                    {put, Protocol::TermsPath, &Implementation::AcceptTerms},
                    {get, Protocol::ErasurePath, &Implementation::GetErasure},
                    {put, Protocol::ErasurePath, &Implementation::ScheduleErasure},
                    {delete_, Protocol::ErasurePath, &Implementation::WithdrawErasure}};
    }

    void Listen(int port) {
        beast::error_code error;
        if (port < 0 || port > std::numeric_limits<std::uint16_t>::max()) error = net::error::invalid_argument;
        const Tcp::endpoint endpoint(net::ip::make_address_v4(Host), static_cast<std::uint16_t>(port));
        if (!error) m_acceptor.open(endpoint.protocol(), error);
        if (!error) m_acceptor.set_option(net::socket_base::reuse_address(true), error);
        if (!error) m_acceptor.bind(endpoint, error);
        if (!error) m_acceptor.listen(net::socket_base::max_listen_connections, error);
        if (!error) m_port = m_acceptor.local_endpoint(error).port();
        if (error) throw std::runtime_error("The stand-in for the services cannot open a port: " + error.message());
        Accept();
        for (int i = 0; i < ServingThreadCount; ++i) m_threads.Add([this] { Serve(); });
    }

    void Serve() {
        for (bool hasEnded = false; !hasEnded;) {
            try {
                m_context.run();
                hasEnded = true;
            } catch (...) {
                Engine::LogCurrentError();
            }
        }
    }

    void Accept();
    void Admit(std::shared_ptr<Connection> connection);

    std::pair<Protocol::Status, Json> Answer(Operation operation, const Request& request) {
        try {
            if (TextOf(request[Protocol::ClientIdHeader]) != m_clientId) throw UnknownClient;
            const std::scoped_lock lock(m_mutex);
            m_store.CatchUp(m_clock());
            return {Protocol::Ok, (this->*operation)(request)};
        } catch (const Refusal& refusal) {
            Json answer = {{"error", refusal.Error}};
            if (refusal.Erasure) answer.update(ErasedAnswer(refusal.Erasure->At));
            return {refusal.Status, std::move(answer)};
        } catch (const Json::exception&) {
            return {Protocol::BadRequest, {{"error", "bad-request"}}};
        } catch (const std::exception&) {
            Engine::LogCurrentError();
            return {Protocol::ServerError, {{"error", "server-error"}}};
        }
    }

    void CheckClientSecret(const Request& request) const {
        if (HashOf(TextOf(request[Protocol::ClientSecretHeader])) != m_clientSecretHash) throw UnknownClient;
    }

    /// The player whose token came with the request. No request can name a player in any other way.
    Account SenderOf(const Request& request) {
        constexpr std::string_view Scheme = "Bearer ";
        const std::string header = TextOf(request[http::field::authorization]);
        const std::string token = header.starts_with(Scheme) ? header.substr(Scheme.size()) : "";
        const auto account = m_store.FindByToken(token);
        if (!account) throw Refusal{Protocol::Unauthorized, "unknown-token", ErasureOfToken(token)};
        return *account;
    }

    Json LogIn(const std::string& credential) {
        const auto account = m_store.FindByCredential(credential);
        if (!account) throw Refusal{Protocol::Unauthorized, Protocol::UnknownCredential};
        return {{"playerId", account->PlayerId},
                {"customerId", account->CustomerId},
                {"accessToken", m_store.IssueToken(*account, m_clock())}};
    }

    Json Register(const Request& request) {
        CheckClientSecret(request);
        const std::optional<std::string> credential = m_store.TryRegister();
        if (!credential) throw Refusal{Protocol::TooManyRequests, "too-many-players"};
        Json login = LogIn(*credential);
        login["refreshCredential"] = *credential;
        return login;
    }

    Json Restore(const Request& request) {
        CheckClientSecret(request);
        return LogIn(ReadBody(request).at("refreshCredential"));
    }

    Json GetPlayer(const Request& request) {
        const Account account = SenderOf(request);
        Json events = Json::array();
        for (const LocalStore::Event& event : m_store.EventsOf(account)) {
            events.push_back({{"name", event.Name}, {"time", event.Time}});
            events.back()["parameters"] = Json::parse(event.ParametersJson);
        }
        return {{"customerId", account.CustomerId}, {"events", std::move(events)}};
    }

    Json AddEvents(const Request& request) {
        const Account account = SenderOf(request);
        const Json body = ReadBody(request);
        const Json& sent = body.at("events");
        if (!sent.is_array()) throw Refusal{Protocol::BadRequest, "bad-request"};
        if (sent.size() > MostEventsPerRequest) throw TooLarge;
        std::vector<LocalStore::Event> events;
        for (const Json& event : sent) {
            const Json& parameters = event.at("parameters");
            if (!parameters.is_object()) throw Refusal{Protocol::BadRequest, "bad-request"};
            std::string parametersJson = parameters.dump();
            if (parametersJson.size() > LargestEventParameters) throw TooLarge;
            events.push_back({EventText(event, "id"), EventText(event, "name"), EventText(event, "time"),
                              std::move(parametersJson)});
        }
        if (!account.IsErased) m_store.AddEvents(account, events);
        return {{"lastId", events.empty() ? "" : events.back().Id}};
    }

    Json GetConfiguration(const Request& request) {
        SenderOf(request);
        const std::filesystem::path file = m_folder / "configuration.json";
        Json configuration = Json::parse(std::ifstream(file), nullptr, /*allow_exceptions=*/false);
        if (!configuration.is_object()) throw std::runtime_error(file.string() + " is missing or is no JSON object");
        return configuration;
    }

    Json GetTerms(const Request& request) { return TermsOf(SenderOf(request)); }

    Json AcceptTerms(const Request& request) {
        Account account = SenderOf(request);
        account.HasAcceptedTerms = true;
        m_store.Save(account);
        return TermsOf(account);
    }

    // ---- Erasure

    Json GetErasure(const Request& request) { return ErasureOf(SenderOf(request)); }

    Json ScheduleErasure(const Request& request) {
        Account account = SenderOf(request);
        if (!account.ErasureDue && !account.IsErased) account.ErasureDue = m_clock() + LocalStore::ErasureDelay.count();
        m_store.Save(account);
        return ErasureOf(account);
    }

    /// Cancels a scheduled erasure. After the erasure the game's request says that the player has been told of it, and
    /// the player is forgotten; the page's request, which asks only to cancel, then changes nothing, so that the game
    /// can still tell the player.
    Json WithdrawErasure(const Request& request) {
        Account account = SenderOf(request);
        if (account.IsErased) {
            if (HasInQuery(request.target(), Protocol::OnlyIfScheduled)) return ErasureOf(account);
            ForgetErasedPlayer(account);
            return ErasureOf(Account());
        }
        account.ErasureDue.reset();
        m_store.Save(account);
        return ErasureOf(account);
    }

    /// The player's tokens are remembered, without the player, for as long as they would have lasted, so that a page
    /// still open with one of them can say why it no longer reaches a record.
    void ForgetErasedPlayer(const Account& account) {
        for (auto& [hash, expires] : m_store.TokensOf(account)) {
            m_erasedTokens.insert_or_assign(std::move(hash), ErasedToken{{account.ErasedAt}, expires});
        }
        m_store.Remove(account);
    }

    /// The erasure of the forgotten player who held this token, or none.
    std::optional<Erased> ErasureOfToken(const std::string& token) {
        const std::int64_t now = m_clock();
        std::erase_if(m_erasedTokens, [now](const auto& erased) { return erased.second.Expires <= now; });
        const auto erased = m_erasedTokens.find(HashOf(token));
        if (erased == m_erasedTokens.end()) return std::nullopt;
        return erased->second.Player;
    }

    static constexpr Refusal UnknownClient{Protocol::Forbidden, "unknown-client"};

    std::mutex m_mutex;  ///< lets one request at a time use the store
    LocalStore m_store;
    std::filesystem::path m_folder;
    std::string m_clientId;
    std::string m_clientSecretHash;
    std::function<std::int64_t()> m_clock;

    std::vector<Route> m_routes;

    struct ErasedToken {
        Erased Player;
        std::int64_t Expires;
    };
    std::map<std::string, ErasedToken> m_erasedTokens;  ///< by the token's hash

    net::io_context m_context;
    Tcp::acceptor m_acceptor{m_context};
    net::steady_timer m_acceptRetry{m_context};
    int m_port = 0;
    /// Oldest first. Only the handler that accepts connections touches it.
    std::list<std::weak_ptr<Connection>> m_connections;
    ServingThreads m_threads{m_context};  ///< last, so that it goes first
};

/// One request and its answer, each step with a deadline. The handlers that it waits for own it; the last one to end
/// closes the connection.
class LocalServer::Implementation::Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(Tcp::socket socket, Implementation& server) : m_stream(std::move(socket)), m_server(server) {
        m_parser.header_limit(LargestHead);
        m_parser.body_limit(LargestRequest);
    }

    void Start() {
        net::dispatch(m_stream.get_executor(), [self = shared_from_this()] { self->ReadHead(); });
    }

    /// From any thread.
    void Close() {
        net::post(m_stream.get_executor(), [self = shared_from_this()] { self->m_stream.close(); });
    }

    /// Whether it waits for its sender, rather than for its answer to be written.
    bool IsReading() const { return m_isReading; }

private:
    void ReadHead() {
        m_stream.expires_after(HeadTime);
        http::async_read_header(m_stream, m_buffer, m_parser,
                                [self = shared_from_this()](beast::error_code error, std::size_t count) {
                                    self->m_read += count;
                                    error ? self->Refuse(error) : self->ReadBody();
                                });
    }

    void ReadBody() {
        if (beast::iequals(m_parser.get()[http::field::expect], "100-continue")) {
            auto goOn = std::make_shared<http::response<http::empty_body>>(http::status::continue_, 11);
            http::async_write(m_stream, *goOn, [self = shared_from_this(), goOn](beast::error_code error, std::size_t) {
                if (error) return;
                self->m_parser.get().erase(http::field::expect);
                self->ReadBody();
            });
            return;
        }
        m_stream.expires_after(BodyTime);
        ReadRest();
    }

    /// Piece by piece, so that every byte counts against the one bound, framing and trailers too.
    void ReadRest() {
        if (m_parser.is_done()) return Answer();
        if (m_read > LargestReading) return Write(NewReply(http::status::payload_too_large, m_parser.get().version()));
        http::async_read_some(m_stream, m_buffer, m_parser,
                              [self = shared_from_this()](beast::error_code error, std::size_t count) {
                                  self->m_read += count;
                                  error ? self->Refuse(error) : self->ReadRest();
                              });
    }

    void Answer() { Write(m_server.Respond(m_parser.get())); }

    /// A request that breaks the rules is told why; a connection that timed out, closed or failed is let go.
    void Refuse(beast::error_code error) {
        const unsigned version = m_parser.is_header_done() ? m_parser.get().version() : 11;
        if (error == http::error::header_limit) {
            Write(NewReply(http::status::request_header_fields_too_large, version));
        } else if (error == http::error::body_limit || error == http::error::buffer_overflow) {
            Write(NewReply(http::status::payload_too_large, version));
        } else if (error.category() == beast::http::make_error_code(http::error::bad_method).category() &&
                   error != http::error::end_of_stream && error != http::error::partial_message) {
            Write(NewReply(http::status::bad_request, version));
        }
    }

    void Write(Reply reply) {
        m_isReading = false;
        m_reply = std::move(reply);
        m_stream.expires_after(AnswerTime);
        http::async_write(m_stream, m_reply, [self = shared_from_this()](beast::error_code error, std::size_t) {
            if (!error) self->Linger();
        });
    }

    void Linger() {
        beast::error_code ignored;
        m_stream.socket().shutdown(Tcp::socket::shutdown_send, ignored);
        m_isReading = true;
        m_stream.expires_after(LingerTime);
        Drop();
    }

    void Drop() {
        m_buffer.clear();
        m_stream.async_read_some(m_buffer.prepare(4096),
                                 [self = shared_from_this()](beast::error_code error, std::size_t count) {
                                     self->m_dropped += count;
                                     if (!error && self->m_dropped < LargestRequest) self->Drop();
                                 });
    }

    beast::tcp_stream m_stream;
    Implementation& m_server;
    beast::flat_buffer m_buffer{LargestUnparsed};
    http::request_parser<http::string_body> m_parser;
    std::uint64_t m_read = 0;  ///< of the request, by the parser
    Reply m_reply;
    std::size_t m_dropped = 0;
    std::atomic<bool> m_isReading = true;
};

void LocalServer::Implementation::Accept() {
    m_acceptor.async_accept(net::make_strand(m_context), [this](beast::error_code error, Tcp::socket socket) {
        if (!error) {
            Admit(std::make_shared<Connection>(std::move(socket), *this));
            Accept();
        } else if (error != net::error::operation_aborted) {
            // Out of descriptors, say: those that are open are given a moment to close.
            m_acceptRetry.expires_after(100ms);
            m_acceptRetry.async_wait([this](beast::error_code stopped) {
                if (!stopped) Accept();
            });
        }
    });
}

/// A program of this machine that opens connections by the thousand makes the stand-in close those that have waited
/// longest for their sender; those being answered are kept, and the game's own requests come whole at once.
void LocalServer::Implementation::Admit(std::shared_ptr<Connection> connection) {
    std::erase_if(m_connections, [](const std::weak_ptr<Connection>& open) { return open.expired(); });
    if (m_connections.size() >= MostConnections) {
        const auto oldest = std::ranges::find_if(m_connections, [](const std::weak_ptr<Connection>& open) {
            const std::shared_ptr<Connection> held = open.lock();
            return held && held->IsReading();
        });
        if (oldest == m_connections.end()) return;
        if (const std::shared_ptr<Connection> held = oldest->lock()) held->Close();
        m_connections.erase(oldest);
    }
    m_connections.push_back(connection);
    connection->Start();
}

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
