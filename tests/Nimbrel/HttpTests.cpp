#include "Nimbrel/Http.h"

#include <condition_variable>
#include <fstream>
#include <functional>
#include <future>
#include <stdexcept>

#include <dlfcn.h>
#include <netdb.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "Nimbrel/FakeServer.h"
#include "Support/EngineTest.h"

namespace {

using namespace std::chrono_literals;

// A name that the name servers never answer: its lookup waits until the test that asked is over (or half a minute has
// passed, so that a client that waits for it fails rather than hangs). Other names under .test have no addresses, so
// that no lookup of a test leaves the machine; the tests pin those that they connect to.
constexpr std::string_view TwoAddresses = "fendle.test";
constexpr std::string_view Unanswered = "unanswered.test";

/// Never destroyed: a lookup that libcurl left behind may still wait on it when the tests end.
struct NameServer {
    std::mutex Mutex;
    std::condition_variable Released;
    int Releases = 0;  ///< one at the end of each test
};

NameServer& TestNameServer() {
    static auto* const server = new NameServer;
    return *server;
}

void ReleaseLookups() {
    NameServer& server = TestNameServer();
    const std::scoped_lock lock(server.Mutex);
    ++server.Releases;
    server.Released.notify_all();
}

}  // namespace

extern "C" int getaddrinfo(const char* name, const char* service, const addrinfo* hints, addrinfo** found) {
    using Lookup = int (*)(const char*, const char*, const addrinfo*, addrinfo**);
    static const auto systemLookup = reinterpret_cast<Lookup>(dlsym(RTLD_NEXT, "getaddrinfo"));
    std::string host(name ? name : "");
    std::ranges::transform(host, host.begin(), [](unsigned char letter) { return std::tolower(letter); });
    if (host.ends_with('.')) host.pop_back();
    if (host == Unanswered) {
        NameServer& server = TestNameServer();
        std::unique_lock lock(server.Mutex);
        const int releases = server.Releases;
        server.Released.wait_for(lock, 30s, [&] { return server.Releases != releases; });
        return EAI_AGAIN;
    }
    return host.ends_with(".test") ? EAI_NONAME : systemLookup(name, service, hints, found);
}

namespace Nalvo::Testing {
namespace {

using namespace testing;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Nimbrel::Http::Request;
using Nimbrel::Http::Response;

/// Sets an environment variable, or clears it when given none, for as long as it lives.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const char* value) : m_name(name) {
        if (const char* usual = std::getenv(name)) m_usual = usual;
        Set(value);
    }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;
    ~EnvironmentVariable() { Set(m_usual ? m_usual->c_str() : nullptr); }

private:
    void Set(const char* value) { value ? setenv(m_name, value, 1) : unsetenv(m_name); }

    const char* m_name;
    std::optional<std::string> m_usual;
};

/// A loopback socket that listens; what it does with a connection is the test's.
class Listener {
public:
    Listener() : m_socket(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
        socklen_t size = sizeof address;
        if (bind(m_socket, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(m_socket, SOMAXCONN) != 0) {
            throw std::runtime_error("The test's listener cannot be bound");
        }
        getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size);
        m_port = ntohs(address.sin_port);
    }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    ~Listener() { close(m_socket); }

    int Port() const { return m_port; }
    std::string Url(const char* scheme = "http") const { return Format("{0}://127.0.0.1:{1}", scheme, m_port); }

    /// The next connection, or -1 after a second without one.
    int Accept() const {
        pollfd waiting{m_socket, POLLIN, 0};
        return poll(&waiting, 1, 1000) == 1 ? accept(m_socket, nullptr, nullptr) : -1;
    }

private:
    int m_socket;
    int m_port = 0;
};

int ConnectTo(int port) {
    const int connection = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    if (connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(connection);
        return -1;
    }
    return connection;
}

/// The request's head, up to the blank line.
std::string ReadHead(int connection) {
    std::string head;
    char byte = 0;
    while (!head.ends_with("\r\n\r\n") && read(connection, &byte, 1) == 1) head += byte;
    return head;
}

/// False once the other side has gone.
bool WriteAll(int connection, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

/// Copies bytes both ways until either side closes.
void Relay(int one, int other) {
    std::array<pollfd, 2> sides{{{one, POLLIN, 0}, {other, POLLIN, 0}}};
    std::array<char, 16384> buffer{};
    while (poll(sides.data(), sides.size(), 5000) > 0) {
        for (const pollfd& side : sides) {
            if (side.revents == 0) continue;
            const ssize_t count = read(side.fd, buffer.data(), buffer.size());
            if (count <= 0) return;
            WriteAll(side.fd == one ? other : one, {buffer.data(), static_cast<std::size_t>(count)});
        }
    }
}

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string LowerCase(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char letter) { return std::tolower(letter); });
    return text;
}

/// Speaks TLS with the given certificate, keeps each request's head, and answers it as it is told; by default with a
/// small answer of its own.
class TlsServer {
public:
    /// Writes the answer to a request whose head has been read, on the secured connection or the plain one under it.
    using Answer = std::function<void(SSL* secure, int connection)>;

    explicit TlsServer(const Certificate& certificate, Answer answer = AnswerSmall)
        : m_context(SSL_CTX_new(TLS_server_method()), SSL_CTX_free), m_answer(std::move(answer)) {
        SSL_CTX_use_certificate(m_context.get(), certificate.Signed.get());
        SSL_CTX_use_PrivateKey(m_context.get(), certificate.Key.get());
        m_thread = std::jthread([this](const std::stop_token& stop) {
            while (!stop.stop_requested()) Serve(m_listener.Accept());
        });
    }

    int Port() const { return m_listener.Port(); }
    std::string Url() const { return m_listener.Url("https"); }

    std::vector<std::string> Heads() const {
        const std::scoped_lock lock(m_mutex);
        return m_heads;
    }

private:
    static void AnswerSmall(SSL* secure, int) {
        constexpr std::string_view Small = "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n{\"a\": \"b\"}";
        SSL_write(secure, Small.data(), static_cast<int>(Small.size()));
        SSL_shutdown(secure);
    }

    void Serve(int connection) {
        if (connection < 0) return;
        const std::unique_ptr<SSL, decltype(&SSL_free)> secure(SSL_new(m_context.get()), SSL_free);
        SSL_set_fd(secure.get(), connection);
        if (SSL_accept(secure.get()) == 1) {
            std::string head;
            char byte = 0;
            while (!head.ends_with("\r\n\r\n") && SSL_read(secure.get(), &byte, 1) == 1) head += byte;
            {
                const std::scoped_lock lock(m_mutex);
                m_heads.push_back(head);
            }
            m_answer(secure.get(), connection);
        }
        close(connection);
    }

    Listener m_listener;
    std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> m_context;
    Answer m_answer;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_heads;
    std::jthread m_thread;
};

/// How far the process's resident memory rises above what it was when this was made: the system keeps the highest
/// mark since it was last reset, which this does.
class MemoryRise {
public:
    MemoryRise() {
        std::ofstream reset("/proc/self/clear_refs");
        m_isReset = static_cast<bool>(reset << "5" << std::flush);
        m_start = Read("VmRSS:");
    }

    /// False when the system would not reset the mark, which then says nothing of what came since.
    bool IsReset() const { return m_isReset; }

    double MebiBytes() const { return static_cast<double>(Read("VmHWM:") - m_start) / (1 << 10); }

private:
    /// In KiB, from /proc/self/status.
    static long Read(std::string_view field) {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with(field)) return std::stol(line.substr(field.size()));
        }
        return 0;
    }

    bool m_isReset = false;
    long m_start = 0;
};

TEST(HttpAddresses, OnlyHttpsOrHttpToThisMachineIsSecure) {
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/v1?a=b#c", true},
        {"HTTPS://example.org", true},
        {"http://127.0.0.1:8080/v1", true},
        {"http://[::1]:8080", true},
        {"http://localhost/", true},
        {"http://example.org@127.0.0.1/", true},
        {"http://example.org", false},
        {"http://127.0.0.1@example.org", false},
        {"http://localhost.example.org", false},
        {"http://127.0.0.1.example.org", false},
        {"file://localhost/etc", false},
        {"127.0.0.1:8080", false},
        {"https://", false},
        {"https://exa mple.org", false},
        {"https://example.org/a\nb", false},
        {"http://127.0.0.1:99999", false},
        {"http://127.0.0.1:80x", false},
        {"http://[::1", false},
    };
    for (const auto& [url, isSecure] : cases) EXPECT_EQ(Nimbrel::Http::IsSecureAddress(url), isSecure) << url;
}

TEST(HttpAddresses, UrlEncodeKeepsTheUnreservedCharactersAndEscapesEveryOtherByte) {
    EXPECT_EQ(Nimbrel::Http::UrlEncode(""), "");
    EXPECT_EQ(Nimbrel::Http::UrlEncode("azAZ09-._~"), "azAZ09-._~");
    EXPECT_EQ(Nimbrel::Http::UrlEncode("a b&c=d/e?f+g%h"), "a%20b%26c%3Dd%2Fe%3Ff%2Bg%25h");
    EXPECT_EQ(Nimbrel::Http::UrlEncode("\xc3\xa9\x7f"), "%C3%A9%7F");
    EXPECT_EQ(Nimbrel::Http::UrlEncode(std::string_view("\0!", 2)), "%00%21");
}

TEST(HttpAddresses, AnAddressWithTwoNumbersForThisMachineIsSecureAsTheAddressItStandsFor) {
    EXPECT_TRUE(Nimbrel::Http::IsSecureAddress("http://2130706433/"));
    EXPECT_TRUE(Nimbrel::Http::IsSecureAddress("http://127.1:8080/"));
    EXPECT_FALSE(Nimbrel::Http::IsSecureAddress("http://167772161/")) << "10.0.0.1";
}

TEST(HttpResponse, AFieldIsTheLastTextOfItsNameAtTheTopOfAnObject) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"a": "b"})", "b"},
        {R"({"x": 1, "a": "b", "y": [true, null, {"a": "c"}]})", "b"},
        {R"({"a": "b", "a": "c"})", "c"},
        {R"({"a": "b", "a": 7})", ""},
        {R"({"a": "b", "a": {"a": "c"}})", ""},
        {R"({"x": {"a": "b"}})", ""},
        {R"({"a": "\u00e9\n"})", "\xc3\xa9\n"},
        {R"(["a", "b"])", ""},
        {R"("a")", ""},
        {R"({"a": "b"} {"a": "c"})", ""},
        {R"({"a": "b")", ""},
        {"", ""},
    };
    for (const auto& [body, value] : cases) EXPECT_EQ((Response{200, body}.Field("a")), value) << body;
}

class HttpClient : public Test {
protected:
    HttpClient() {
        Nimbrel::Http::Initialize();
        Nimbrel::Http::PinAddresses({});
        for (const char* name :
             {"https_proxy", "HTTPS_PROXY", "http_proxy", "all_proxy", "ALL_PROXY", "no_proxy", "NO_PROXY"}) {
            m_cleared.push_back(std::make_unique<EnvironmentVariable>(name, nullptr));
        }
    }

    ~HttpClient() override {
        Nimbrel::Http::PinAddresses({});
        ReleaseLookups();
    }

    static FakeServer::Answer Always(int status, const std::string& body = R"({"a": "b"})") {
        return [=](const Request&) { return Response{status, body}; };
    }

    /// The name stands for these addresses, on this port.
    static void Pin(std::string_view name, int port, std::string_view addresses = "127.0.0.1") {
        Nimbrel::Http::PinAddresses({Format("{0}:{1}:{2}", name, port, addresses)});
    }

    std::vector<std::unique_ptr<EnvironmentVariable>> m_cleared;
};

/// An answer that a hostile server, or a lying proxy in its reply to the tunnel, writes as fast as the client reads it.
struct HostileAnswer {
    const char* Name;
    std::string Head;     ///< written once
    std::string Filler;   ///< then written over and over until the client leaves; when empty, the server waits for that
    std::string Failure;  ///< a part of the failure; when empty, the answer that follows is taken
    bool IsFromTheProxy = false;
};

void PrintTo(const HostileAnswer& answer, std::ostream* out) {
    *out << answer.Name;
}

const std::string Chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
const std::string LongLine(40000, 'x');
const std::string Filler(1 << 16, 'x');
constexpr const char* HeadTooLong = "the answer's head is longer than 32 KiB";

/// 110,000 text members of three letters each, then "a", in just under 1 MiB.
std::string ManyMembers() {
    constexpr std::string_view Letters = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string body = "{";
    for (std::size_t member = 0; member < 110'000; ++member) {
        const std::size_t base = Letters.size();
        body += '"';
        body += Letters[member / (base * base) % base];
        body += Letters[member / base % base];
        body += Letters[member % base];
        body += R"(":"",)";
    }
    body += R"("a":"b"})";
    return Format("HTTP/1.1 200 OK\r\nContent-Length: {0}\r\n\r\n", body.size()) + body;
}

const HostileAnswer HostileAnswers[] = {
    {"LongStatusLine", "HTTP/1.1 200 " + LongLine + "\r\nContent-Length: 10\r\n\r\n{\"a\": \"b\"}", "", HeadTooLong},
    {"EndlessStatusLine", "HTTP/1.1 200 ", Filler, HeadTooLong},
    {"EndlessHeaderLine", "HTTP/1.1 200 OK\r\nX-Filler: ", Filler, HeadTooLong},
    {"EndlessHeaderLines", "HTTP/1.1 200 OK\r\n", "X-Filler: " + std::string(8000, 'x') + "\r\n", HeadTooLong},
    {"EndlessChunkSize", Chunked, std::string(1 << 16, '0'), "chunked-encoding"},
    {"EndlessChunkExtension", Chunked + "5;", Filler, "Timeout was reached"},
    {"EndlessTrailer", Chunked + "0\r\nX-Filler: ", Filler, "the answer's trailers are longer than libcurl allows"},
    {"EarlyHintsThenTheAnswer",
     "HTTP/1.1 103 Early Hints\r\nLink: </a.css>; rel=preload\r\n\r\n"
     "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n{\"a\": \"b\"}",
     "", ""},
    {"SwitchNeverAskedFor", "HTTP/1.1 101 Switching Protocols\r\nUpgrade: other\r\nConnection: Upgrade\r\n\r\n", "",
     "the server switched to a protocol that was never asked for"},
    {"LongStatusLineFromTheProxy", "HTTP/1.1 200 " + LongLine + "\r\n\r\n", "", "CONNECT response too large", true},
    {"ManyMembers", ManyMembers(), "", ""},
};

class HttpHostileAnswer : public HttpClient, public WithParamInterface<HostileAnswer> {};

TEST_P(HttpHostileAnswer, EndsInAClearFailureWithinTheTimeLimitAndLittleMemory) {
    const HostileAnswer& hostile = GetParam();
    const Listener listener;
    const std::jthread server([&](const std::stop_token& stop) {
        int connection = -1;
        while (connection < 0 && !stop.stop_requested()) connection = listener.Accept();
        ReadHead(connection);
        // Each wait is short, so that a client that neither reads nor leaves cannot hold the test.
        const timeval shortly{.tv_sec = 0, .tv_usec = 100'000};
        setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &shortly, sizeof shortly);
        setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &shortly, sizeof shortly);
        const auto isOpen = [](ssize_t count) { return count > 0 || (count < 0 && errno == EAGAIN); };
        bool open = WriteAll(connection, hostile.Head);
        while (open && !stop.stop_requested() && !hostile.Filler.empty()) {
            open = isOpen(send(connection, hostile.Filler.data(), hostile.Filler.size(), MSG_NOSIGNAL));
        }
        char byte = 0;
        while (open && !stop.stop_requested()) open = isOpen(read(connection, &byte, 1));
        close(connection);
    });
    const std::string proxy = listener.Url();
    const EnvironmentVariable https("https_proxy", hostile.IsFromTheProxy ? proxy.c_str() : nullptr);
    const std::string url = hostile.IsFromTheProxy ? Format("https://{0}/", TwoAddresses) : listener.Url();

    const MemoryRise memory;
    const auto start = Clock::now();
    const Response response = Nimbrel::Http::Send({"GET", url, {}, "", 2s});
    // Each login attempt reads three fields of the answer.
    std::string field;
    for (int read = 0; read < 3; ++read) field = response.Field("a");
    EXPECT_LT(SecondsSince(start), 3.0);
    EXPECT_TRUE(memory.IsReset());
    EXPECT_LT(memory.MebiBytes(), 4.0);
    if (hostile.Failure.empty()) {
        EXPECT_EQ(response.Status, 200);
        EXPECT_EQ(field, "b");
    } else {
        EXPECT_EQ(response.Status, 0);
        EXPECT_THAT(response.Failure, HasSubstr(hostile.Failure));
    }
}

INSTANTIATE_TEST_SUITE_P(HttpClient, HttpHostileAnswer, ValuesIn(HostileAnswers),
                         [](const TestParamInfo<HostileAnswer>& info) { return info.param.Name; });

TEST_F(HttpClient, AnAnswerOfUpToOneMebibyteIsTakenAndALargerOneRefused) {
    const FakeServer whole(Always(200, std::string(1 << 20, 'x')));
    const FakeServer larger(Always(200, std::string((1 << 20) + 1, 'x')));
    EXPECT_EQ(Nimbrel::Http::Send({"GET", whole.Url()}).Body.size(), 1 << 20);
    const Response refused = Nimbrel::Http::Send({"GET", larger.Url()});
    EXPECT_EQ(refused.Status, 0);
    EXPECT_THAT(refused.Failure, HasSubstr("writing"));
}

TEST_F(HttpClient, TheTimeLimitCoversTheWholeTransferAndNotEachRead) {
    const Listener dripping;
    const std::jthread server([&] {
        const int connection = dripping.Accept();
        ReadHead(connection);
        WriteAll(connection, "HTTP/1.1 200 OK\r\nContent-Length: 40\r\n\r\n");
        for (int byte = 0; byte < 40 && send(connection, "x", 1, MSG_NOSIGNAL) == 1; ++byte) {
            std::this_thread::sleep_for(50ms);
        }
        close(connection);
    });

    const auto start = Clock::now();
    const Response response = Nimbrel::Http::Send({"GET", dripping.Url(), {}, "", 400ms});
    EXPECT_EQ(response.Failure, "Timeout was reached");
    EXPECT_THAT(SecondsSince(start), AllOf(Ge(0.4), Lt(1.2)));
}

TEST_F(HttpClient, AStopEndsARequestAtOnceWhileItConnectsWaitsForTheAnswerOrLooksUpAName) {
    const Unanswering full;
    std::promise<void> release;
    const FakeServer hanging([answer = release.get_future().share()](const Request&) {
        answer.wait();
        return Response{500};
    });

    const std::pair<const char*, std::string> cases[] = {
        {"connecting", Format("http://127.0.0.1:{0}", full.Port())},
        {"waiting for the answer", hanging.Url()},
        {"looking up a name", Format("https://{0}/", Unanswered)},
    };
    for (const auto& [phase, url] : cases) {
        SCOPED_TRACE(phase);
        std::stop_source stop;
        auto sent = std::async(std::launch::async, [&] {
            return Nimbrel::Http::Send({"GET", url, {}, "", 60s}, stop.get_token());
        });
        EXPECT_EQ(sent.wait_for(300ms), std::future_status::timeout);
        const auto start = Clock::now();
        stop.request_stop();
        ASSERT_EQ(sent.wait_for(2s), std::future_status::ready);
        EXPECT_LT(SecondsSince(start), 0.5);
        EXPECT_EQ(sent.get().Failure, "The request was stopped");
    }
    release.set_value();
}

TEST_F(HttpClient, AnUnansweredNameLookupEndsAtTheTimeLimit) {
    const auto start = Clock::now();
    const Response response = Nimbrel::Http::Send({"GET", Format("https://{0}/", Unanswered), {}, "", 200ms});
    EXPECT_EQ(response.Failure, "Timeout was reached");
    EXPECT_LT(SecondsSince(start), 1.0);
}

TEST_F(HttpClient, AHeaderWithALineBreakIsRefusedAndNothingIsSent) {
    std::atomic<int> requests = 0;
    const FakeServer server([&](const Request&) { return ++requests, Response{200}; });
    const Response response = Nimbrel::Http::Send({"GET", server.Url(), {{"X-Client-Id", "a\r\nX-Injected: b"}}});
    EXPECT_EQ(response.Failure, "a header holds a line break");
    EXPECT_EQ(requests, 0);
}

TEST_F(HttpClient, TlsTrustsOnlyACurrentCertificateForTheHostFromATrustedAuthority) {
    const TrustedAuthority authority;
    const FakeServer right(Always(200), authority.Issue("127.0.0.1"));
    const FakeServer otherHost(Always(200), authority.Issue("example.org"));
    const FakeServer expired(Always(200), authority.Issue("127.0.0.1", 0));
    const FakeServer selfSigned(Always(200), FakeServer::Security::SelfSignedCertificate);

    EXPECT_EQ(Nimbrel::Http::Send({"GET", right.Url()}).Field("a"), "b");
    for (const FakeServer* refused : {&otherHost, &expired, &selfSigned}) {
        const Response response = Nimbrel::Http::Send({"GET", refused->Url()});
        EXPECT_EQ(response.Status, 0);
        EXPECT_THAT(response.Failure, HasSubstr("certificate")) << refused->Url();
    }
}

TEST_F(HttpClient, WhenTheFirstAddressOfANameNeverAnswersTheSecondAnswersWithinASecond) {
    const TrustedAuthority authority;
    const FakeServer server(Always(200), authority.Issue(std::string(TwoAddresses)));
    const Unanswering brokenRoute(true, server.Port());
    Pin(TwoAddresses, server.Port(), "[::1],127.0.0.1");

    const auto start = Clock::now();
    const Response response = Nimbrel::Http::Send({"GET", Format("https://{0}:{1}/", TwoAddresses, server.Port())});
    EXPECT_EQ(response.Field("a"), "b") << response.Failure;
    EXPECT_LT(SecondsSince(start), 1.0);
}

TEST_F(HttpClient, ASecondRequestToTheSameServerGoesOverTheSameConnection) {
    const Listener listener;
    const std::jthread server([&] {
        const int connection = listener.Accept();
        for (int request = 0; request < 2; ++request) {
            ReadHead(connection);
            WriteAll(connection, "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n{\"a\": \"b\"}");
        }
        close(connection);
    });
    EXPECT_EQ(Nimbrel::Http::Send({"GET", listener.Url()}).Field("a"), "b");
    EXPECT_EQ(Nimbrel::Http::Send({"GET", listener.Url() + "/again", {}, "", 2s}).Field("a"), "b")
        << "the server takes no second connection";
}

TEST_F(HttpClient, HttpsGoesThroughTheEnvironmentsProxyUnlessExemptAndTheFarServerSeesNoTraceOfItsPassword) {
    const TrustedAuthority authority;
    const TlsServer server(authority.Issue(std::string(TwoAddresses)));
    Pin(TwoAddresses, server.Port());
    const Listener proxy;
    std::vector<std::string> tunnels;
    std::jthread proxying([&](const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            const int client = proxy.Accept();
            if (client < 0) continue;
            tunnels.push_back(ReadHead(client));
            const int onward = ConnectTo(server.Port());
            WriteAll(client, "HTTP/1.1 200 Connection established\r\n\r\n");
            Relay(client, onward);
            close(onward);
            close(client);
        }
    });
    const std::string url = Format("https://{0}:{1}/v1", TwoAddresses, server.Port());
    const std::string proxyUrl = Format("http://user:p%40ss@127.0.0.1:{0}", proxy.Port());

    {
        const EnvironmentVariable https("https_proxy", proxyUrl.c_str());
        EXPECT_EQ(Nimbrel::Http::Send({"GET", url, {{"X-Client-Secret", "kept"}}}).Field("a"), "b");
    }
    {
        const EnvironmentVariable all("ALL_PROXY", proxyUrl.c_str());
        const EnvironmentVariable exempt("no_proxy", "example.org,.test");
        EXPECT_EQ(Nimbrel::Http::Send({"GET", url}).Field("a"), "b");
    }
    {
        const EnvironmentVariable https("HTTPS_PROXY", Format("127.0.0.1:{0}", proxy.Port()).c_str());
        const FakeServer here(Always(200));
        EXPECT_EQ(Nimbrel::Http::Send({"GET", here.Url()}).Field("a"), "b") << "never for this machine";
        EXPECT_EQ(Nimbrel::Http::Send({"GET", url}).Field("a"), "b");
    }
    proxying.request_stop();
    proxying.join();

    ASSERT_THAT(tunnels, SizeIs(2));
    EXPECT_THAT(tunnels[0], StartsWith(Format("CONNECT {0}:{1} HTTP/1.1\r\n", TwoAddresses, server.Port())));
    EXPECT_THAT(tunnels[0], HasSubstr("Proxy-Authorization: Basic dXNlcjpwQHNz\r\n"));
    EXPECT_THAT(tunnels[0], Not(HasSubstr("kept"))) << "the request's own headers are for the far server alone";
    EXPECT_THAT(tunnels[1], Not(HasSubstr("Proxy-Authorization")));
    const std::vector<std::string> heads = server.Heads();
    ASSERT_THAT(heads, SizeIs(3));
    EXPECT_THAT(heads[0], HasSubstr("X-Client-Secret: kept\r\n"));
    for (const std::string& head : heads) EXPECT_THAT(LowerCase(head), Not(HasSubstr("proxy-authorization"))) << head;
}

/// A SOCKS5 proxy that takes a user and a password, keeps what each client asked of it, and connects every name to
/// this machine.
class SocksProxy {
public:
    struct Asked {
        std::string User;
        std::string Password;
        std::string Host;  ///< a name, as the proxy is to look it up
        int Port = 0;
    };

    SocksProxy() {
        m_thread = std::jthread([this](const std::stop_token& stop) {
            while (!stop.stop_requested()) Serve(m_listener.Accept());
        });
    }

    int Port() const { return m_listener.Port(); }

    std::vector<Asked> TakeAsked() {
        const std::scoped_lock lock(m_mutex);
        return std::exchange(m_asked, {});
    }

private:
    static std::string Read(int connection, std::size_t count) {
        std::string bytes(count, '\0');
        std::size_t done = 0;
        while (done < count) {
            const ssize_t got = read(connection, bytes.data() + done, count - done);
            if (got <= 0) return {};
            done += static_cast<std::size_t>(got);
        }
        return bytes;
    }

    static std::size_t ByteAt(const std::string& bytes, std::size_t at) {
        return at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : 0;
    }

    void Serve(int client) {
        if (client < 0) return;
        constexpr char Version = 5;
        constexpr char ByPassword = 2;
        constexpr char ByName = 3;
        Asked asked;
        const std::string greeting = Read(client, 2);
        const std::string methods = Read(client, ByteAt(greeting, 1));
        if (greeting.empty() || methods.find(ByPassword) == std::string::npos) {
            WriteAll(client, std::string{Version, '\xff'});
            close(client);
            return;
        }
        WriteAll(client, std::string{Version, ByPassword});
        asked.User = Read(client, ByteAt(Read(client, 2), 1));
        asked.Password = Read(client, ByteAt(Read(client, 1), 0));
        WriteAll(client, std::string{1, 0});
        const std::string request = Read(client, 4);
        if (ByteAt(request, 1) == 1 && ByteAt(request, 3) == ByName) {
            asked.Host = Read(client, ByteAt(Read(client, 1), 0));
            const std::string port = Read(client, 2);
            asked.Port = static_cast<int>(ByteAt(port, 0) << 8 | ByteAt(port, 1));
        }
        {
            const std::scoped_lock lock(m_mutex);
            m_asked.push_back(asked);
        }
        if (asked.Port != 0) {
            const int onward = ConnectTo(asked.Port);
            WriteAll(client, std::string{Version, 0, 0, 1, 0, 0, 0, 0, 0, 0});
            Relay(client, onward);
            close(onward);
        }
        close(client);
    }

    Listener m_listener;
    std::mutex m_mutex;
    std::vector<Asked> m_asked;
    std::jthread m_thread;
};

TEST_F(HttpClient, HttpsGoesThroughASocksProxyThatLooksTheNameUpAndTheFarServerSeesNoTraceOfIt) {
    const TrustedAuthority authority;
    const TlsServer server(authority.Issue(std::string(TwoAddresses)));
    SocksProxy proxy;
    const std::string url = Format("https://{0}:{1}/v1", TwoAddresses, server.Port());

    for (const char* variable : {"https_proxy", "all_proxy"}) {
        SCOPED_TRACE(variable);
        const EnvironmentVariable via(variable, Format("socks5h://user:p%40ss@127.0.0.1:{0}", proxy.Port()).c_str());
        const Response response = Nimbrel::Http::Send({"GET", url, {{"X-Client-Secret", "kept"}}});
        EXPECT_EQ(response.Field("a"), "b") << response.Failure;
        const std::vector<SocksProxy::Asked> asked = proxy.TakeAsked();
        ASSERT_THAT(asked, SizeIs(1));
        EXPECT_EQ(asked[0].User, "user");
        EXPECT_EQ(asked[0].Password, "p@ss");
        EXPECT_EQ(asked[0].Host, TwoAddresses) << "no name server of this machine was asked";
        EXPECT_EQ(asked[0].Port, server.Port());
    }
    const std::vector<std::string> heads = server.Heads();
    ASSERT_THAT(heads, SizeIs(2));
    for (const std::string& head : heads) {
        EXPECT_THAT(head, HasSubstr("X-Client-Secret: kept\r\n"));
        EXPECT_THAT(head, Not(HasSubstr("p@ss")));
    }
}

TEST_F(HttpClient, AProxyThatCannotBeUsedFailsTheRequestWithoutNamingItsPassword) {
    const Unanswering nowhere;
    const std::string cases[] = {
        Format("socks9://user:hidden@127.0.0.1:{0}", nowhere.Port()),
        "http://user:hidden@unanswered.invalid.test:1",
        "socks5h://user:hidden@127.0.0.1:1",
    };
    for (const std::string& proxy : cases) {
        const EnvironmentVariable all("all_proxy", proxy.c_str());
        const Response response = Nimbrel::Http::Send({"GET", "https://fendle.test/", {}, "", 1s});
        EXPECT_EQ(response.Status, 0) << proxy;
        EXPECT_THAT(response.Failure, AllOf(Not(IsEmpty()), Not(HasSubstr("hidden")))) << proxy;
    }
}

/// A proxy spoken to over TLS that opens a tunnel to one port of this machine, and keeps the head that asked for it.
class TlsProxy {
public:
    TlsProxy(const Certificate& certificate, int onwardPort)
        : m_server(certificate, [onwardPort](SSL* secure, int client) { Tunnel(secure, client, onwardPort); }) {}

    std::string Url() const { return m_server.Url(); }
    std::vector<std::string> Heads() const { return m_server.Heads(); }

private:
    static void Tunnel(SSL* secure, int client, int onwardPort) {
        constexpr std::string_view Established = "HTTP/1.1 200 Connection established\r\n\r\n";
        SSL_write(secure, Established.data(), static_cast<int>(Established.size()));
        const int onward = ConnectTo(onwardPort);
        Relay(secure, client, onward);
        close(onward);
    }

    static void Relay(SSL* secure, int client, int onward) {
        std::array<pollfd, 2> sides{{{client, POLLIN, 0}, {onward, POLLIN, 0}}};
        std::array<char, 16384> buffer{};
        while (SSL_pending(secure) > 0 || poll(sides.data(), sides.size(), 5000) > 0) {
            if (SSL_pending(secure) > 0 || sides[0].revents != 0) {
                const int count = SSL_read(secure, buffer.data(), static_cast<int>(buffer.size()));
                if (count <= 0 || !WriteAll(onward, {buffer.data(), static_cast<std::size_t>(count)})) return;
            }
            if (sides[1].revents != 0) {
                const ssize_t count = read(onward, buffer.data(), buffer.size());
                if (count <= 0 || SSL_write(secure, buffer.data(), static_cast<int>(count)) <= 0) return;
            }
            sides[0].revents = sides[1].revents = 0;
        }
    }

    TlsServer m_server;
};

TEST_F(HttpClient, HttpsGoesThroughAProxySpokenToOverTlsOnlyWhenItsCertificateIsTrusted) {
    const TrustedAuthority authority;
    const TlsServer server(authority.Issue(std::string(TwoAddresses)));
    const TlsProxy trusted(authority.Issue("127.0.0.1"), server.Port());
    const TlsProxy otherHost(authority.Issue("example.org"), server.Port());
    const std::string url = Format("https://{0}:{1}/v1", TwoAddresses, server.Port());

    {
        const EnvironmentVariable https("https_proxy", trusted.Url().c_str());
        const Response response = Nimbrel::Http::Send({"GET", url});
        EXPECT_EQ(response.Field("a"), "b") << response.Failure;
    }
    {
        const EnvironmentVariable https("https_proxy", otherHost.Url().c_str());
        const Response response = Nimbrel::Http::Send({"GET", url});
        EXPECT_EQ(response.Status, 0);
        EXPECT_THAT(response.Failure, HasSubstr("certificate"));
    }
    ASSERT_THAT(trusted.Heads(), SizeIs(1));
    EXPECT_THAT(trusted.Heads()[0], StartsWith(Format("CONNECT {0}:{1} HTTP/1.1\r\n", TwoAddresses, server.Port())));
    EXPECT_THAT(otherHost.Heads(), Each(IsEmpty())) << "no tunnel through a proxy that is not the one named";
    EXPECT_THAT(server.Heads(), SizeIs(1));
}

TEST_F(HttpClient, TheCertificateMustNameTheHostInAnAlternativeNameComparedAsDnsComparesNames) {
    const TrustedAuthority authority;
    const FakeServer named(Always(200), authority.Issue(std::string(TwoAddresses)));
    Nimbrel::Http::PinAddresses({Format("{0}:{1}:127.0.0.1", TwoAddresses, named.Port()),
                                 Format("{0}.:{1}:127.0.0.1", TwoAddresses, named.Port())});
    for (const char* host : {"FENDLE.Test", "fendle.test."}) {
        const Response response = Nimbrel::Http::Send({"GET", Format("https://{0}:{1}/", host, named.Port())});
        EXPECT_EQ(response.Field("a"), "b") << host << ": " << response.Failure;
    }
    const FakeServer subjectOnly(Always(200), authority.IssueWithoutAlternativeName(std::string(TwoAddresses)));
    Pin(TwoAddresses, subjectOnly.Port());
    const Response refused = Nimbrel::Http::Send({"GET", Format("https://{0}:{1}/", TwoAddresses, subjectOnly.Port())});
    EXPECT_EQ(refused.Status, 0);
    EXPECT_THAT(refused.Failure, HasSubstr("certificate"));
}

TEST_F(HttpClient, PlainHttpConnectsToNoAddressOfLocalhostButThisMachines) {
    std::atomic<int> requests = 0;
    const FakeServer server([&](const Request&) { return ++requests, Response{200, R"({"a": "b"})"}; });
    const std::string url = Format("http://localhost:{0}/", server.Port());
    EXPECT_EQ(Nimbrel::Http::Send({"GET", url}).Field("a"), "b");

    // 192.0.2.1 is for documentation alone; no socket is opened for it, so nothing is sent there.
    Pin("localhost", server.Port(), "192.0.2.1");
    EXPECT_EQ(Nimbrel::Http::Send({"GET", url}).Failure, "localhost names an address that is not this machine's");
    Pin("localhost", server.Port(), "192.0.2.1,[::ffff:192.0.2.1],127.0.0.1");
    EXPECT_EQ(Nimbrel::Http::Send({"GET", url}).Field("a"), "b") << "only this machine's address is tried";
    EXPECT_EQ(requests, 2);
}

}  // namespace
}  // namespace Nalvo::Testing
