#include "Nimbrel/FakeServer.h"

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <stdexcept>

#include <boost/asio/dispatch.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "Nimbrel/Protocol.h"

namespace Nalvo::Testing {

namespace {

constexpr int SecondsInAnHour = 3600;
constexpr const char* TrustedFileVariable = "SSL_CERT_FILE";

std::shared_ptr<EVP_PKEY> NewKey() {
    return {EVP_EC_gen("P-256"), EVP_PKEY_free};
}

/// Signed by `issuer`, or by itself when there is none.
std::shared_ptr<X509> NewCertificate(const std::string& subject, EVP_PKEY* key, const Certificate* issuer,
                                     int hoursValid) {
    const std::shared_ptr<X509> certificate(X509_new(), X509_free);
    X509* const made = certificate.get();
    X509_set_version(made, 2);
    static std::atomic<long> s_serialNumber = 1;
    ASN1_INTEGER_set(X509_get_serialNumber(made), s_serialNumber++);
    X509_NAME_add_entry_by_txt(X509_get_subject_name(made), "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(subject.c_str()), -1, -1, 0);
    X509_set_issuer_name(made, X509_get_subject_name(issuer ? issuer->Signed.get() : made));
    X509_gmtime_adj(X509_getm_notBefore(made), -SecondsInAnHour);
    X509_gmtime_adj(X509_getm_notAfter(made), static_cast<long>(hoursValid - 1) * SecondsInAnHour);
    X509_set_pubkey(made, key);
    return certificate;
}

void AddExtension(X509* certificate, const Certificate* issuer, int id, const std::string& value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer ? issuer->Signed.get() : certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* const extension = X509V3_EXT_conf_nid(nullptr, &context, id, value.c_str());
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

bool IsIpAddress(const std::string& host) {
    return host.find_first_not_of("0123456789.:") == std::string::npos;
}

/// The certificate is right in all but that nobody vouches for it.
Certificate MakeSelfSigned() {
    const std::shared_ptr<EVP_PKEY> key = NewKey();
    const std::shared_ptr<X509> certificate = NewCertificate("127.0.0.1", key.get(), nullptr, 2);
    X509_sign(certificate.get(), key.get(), EVP_sha256());
    return {key, certificate};
}

}  // namespace

TrustedAuthority::TrustedAuthority() {
    m_own.Key = NewKey();
    m_own.Signed = NewCertificate("The tests' authority", m_own.Key.get(), nullptr, 2);
    AddExtension(m_own.Signed.get(), nullptr, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(m_own.Signed.get(), nullptr, NID_key_usage, "critical,keyCertSign,cRLSign");
    X509_sign(m_own.Signed.get(), m_own.Key.get(), EVP_sha256());

    const std::filesystem::path file = m_folder.Path() / "trusted.pem";
    FILE* const out = std::fopen(file.c_str(), "w");
    PEM_write_X509(out, m_own.Signed.get());
    std::fclose(out);
    if (const char* usual = std::getenv(TrustedFileVariable)) m_usualFile = usual;
    setenv(TrustedFileVariable, file.c_str(), 1);
}

TrustedAuthority::~TrustedAuthority() {
    if (m_usualFile) {
        setenv(TrustedFileVariable, m_usualFile->c_str(), 1);
    } else {
        unsetenv(TrustedFileVariable);
    }
}

Certificate TrustedAuthority::Issue(const std::string& host, int hoursValid) const {
    Certificate issued{NewKey(), nullptr};
    issued.Signed = NewCertificate(host, issued.Key.get(), &m_own, hoursValid);
    AddExtension(issued.Signed.get(), &m_own, NID_subject_alt_name, (IsIpAddress(host) ? "IP:" : "DNS:") + host);
    X509_sign(issued.Signed.get(), m_own.Key.get(), EVP_sha256());
    return issued;
}

Certificate TrustedAuthority::IssueWithoutAlternativeName(const std::string& host) const {
    Certificate issued{NewKey(), nullptr};
    issued.Signed = NewCertificate(host, issued.Key.get(), &m_own, 2);
    X509_sign(issued.Signed.get(), m_own.Key.get(), EVP_sha256());
    return issued;
}

namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using Tcp = net::ip::tcp;

/// Long enough for any test, short enough that a connection that a test forgets does not outlive it for long.
constexpr auto ConnectionTime = 30s;

std::string TextOf(beast::string_view text) {
    return {text.data(), text.size()};
}

Nimbrel::Http::Request Received(const http::request<http::string_body>& request) {
    Nimbrel::Http::Request received{TextOf(request.method_string()), TextOf(request.target()), {}, request.body()};
    for (const char* name : {Nimbrel::Protocol::ClientIdHeader, Nimbrel::Protocol::ClientSecretHeader, "Authorization",
                             "Proxy-Authorization"}) {
        received.Headers[name] = TextOf(request[name]);
    }
    return received;
}

}  // namespace

/// Takes one request on each connection, plain or over TLS, and asks the test's answer for it on a thread of its own,
/// since an answer may wait for as long as the test likes.
class FakeServer::Serving {
public:
    Serving(Answer answer, const std::optional<Certificate>& certificate) : m_answer(std::move(answer)) {
        if (certificate) {
            m_tls.emplace(net::ssl::context::tls_server);
            SSL_CTX_use_certificate(m_tls->native_handle(), certificate->Signed.get());
            SSL_CTX_use_PrivateKey(m_tls->native_handle(), certificate->Key.get());
        }
        const Tcp::endpoint endpoint(net::ip::make_address_v4("127.0.0.1"), 0);
        m_acceptor.open(endpoint.protocol());
        m_acceptor.bind(endpoint);
        m_acceptor.listen();
        Accept();
        m_thread = std::jthread([this] { m_context.run(); });
    }

    Serving(const Serving&) = delete;
    Serving& operator=(const Serving&) = delete;

    ~Serving() {
        m_context.stop();
        m_thread.join();
        std::unique_lock lock(m_answeringMutex);
        m_hasAnswered.wait(lock, [this] { return m_answering == 0; });
    }

    int Port() const { return m_acceptor.local_endpoint().port(); }

private:
    template <class Stream>
    class Connection;

    void Accept();

    /// `write` gets the answer back on the connection's own executor. It is let go before the server may end, since
    /// it holds the connection, which must not outlive the context.
    template <class Write>
    void AnswerApart(Nimbrel::Http::Request request, Write write) {
        {
            const std::scoped_lock lock(m_answeringMutex);
            ++m_answering;
        }
        std::thread([this, request = std::move(request), write = std::make_unique<Write>(std::move(write))]() mutable {
            Nimbrel::Http::Response response;
            try {
                response = m_answer(request);
            } catch (const std::exception& error) {
                response = {Nimbrel::Protocol::ServerError, error.what()};
            }
            (*write)(std::move(response));
            write.reset();
            const std::scoped_lock lock(m_answeringMutex);
            if (--m_answering == 0) m_hasAnswered.notify_all();
        }).detach();
    }

    Answer m_answer;
    std::optional<net::ssl::context> m_tls;
    net::io_context m_context;
    Tcp::acceptor m_acceptor{m_context};
    std::jthread m_thread;
    std::mutex m_answeringMutex;
    std::condition_variable m_hasAnswered;
    int m_answering = 0;  ///< answers still being made, each on its own thread
};

template <class Stream>
class FakeServer::Serving::Connection : public std::enable_shared_from_this<Connection<Stream>> {
public:
    Connection(Serving& server, Stream stream) : m_server(server), m_stream(std::move(stream)) {
        m_parser.header_limit(1 << 16);
        m_parser.body_limit(8 << 20);
    }

    void Start() {
        beast::get_lowest_layer(m_stream).expires_after(ConnectionTime);
        net::dispatch(m_stream.get_executor(), [self = this->shared_from_this()] {
            if constexpr (IsSecure) {
                self->m_stream.async_handshake(net::ssl::stream_base::server, [self](beast::error_code error) {
                    if (!error) self->Read();
                });
            } else {
                self->Read();
            }
        });
    }

private:
    static constexpr bool IsSecure = !std::is_same_v<Stream, beast::tcp_stream>;

    void Read() {
        http::async_read(
            m_stream, m_buffer, m_parser, [self = this->shared_from_this()](beast::error_code error, std::size_t) {
                if (error) return;
                self->m_server.AnswerApart(Received(self->m_parser.get()), [self](Nimbrel::Http::Response response) {
                    net::post(self->m_stream.get_executor(),
                              [self, response = std::move(response)] { self->Write(response); });
                });
            });
    }

    /// Sets the length itself, since an answer that a test makes up may have a body where HTTP allows none. A status
    /// beyond three digits is sent as 999.
    void Write(const Nimbrel::Http::Response& response) {
        m_reply.result(static_cast<unsigned>(std::clamp(response.Status, 0, 999)));
        m_reply.version(m_parser.get().version());
        m_reply.set(http::field::content_type, "application/json");
        m_reply.keep_alive(false);
        m_reply.body() = response.Body;
        m_reply.content_length(response.Body.size());
        http::async_write(m_stream, m_reply, [self = this->shared_from_this()](beast::error_code error, std::size_t) {
            if (error) return;
            if constexpr (IsSecure) {
                self->m_stream.async_shutdown([self](beast::error_code) {});
            } else {
                beast::error_code ignored;
                self->m_stream.socket().shutdown(Tcp::socket::shutdown_send, ignored);
            }
        });
    }

    Serving& m_server;
    Stream m_stream;
    beast::flat_buffer m_buffer;
    http::request_parser<http::string_body> m_parser;
    http::response<http::string_body> m_reply;
};

void FakeServer::Serving::Accept() {
    m_acceptor.async_accept(net::make_strand(m_context), [this](beast::error_code error, Tcp::socket socket) {
        if (error) return;
        if (m_tls) {
            using Secure = beast::ssl_stream<beast::tcp_stream>;
            std::make_shared<Connection<Secure>>(*this, Secure(std::move(socket), *m_tls))->Start();
        } else {
            std::make_shared<Connection<beast::tcp_stream>>(*this, beast::tcp_stream(std::move(socket)))->Start();
        }
        Accept();
    });
}

FakeServer::FakeServer(Answer answer, Security security)
    : FakeServer(std::move(answer),
                 security == Security::Plain ? std::nullopt : std::optional<Certificate>(MakeSelfSigned())) {}

FakeServer::FakeServer(Answer answer, const Certificate& certificate)
    : FakeServer(std::move(answer), std::optional<Certificate>(certificate)) {}

FakeServer::FakeServer(Answer answer, const std::optional<Certificate>& certificate)
    : m_serving(std::make_unique<Serving>(std::move(answer), certificate)),
      m_port(m_serving->Port()),
      m_url(Format("{0}://127.0.0.1:{1}", certificate ? "https" : "http", m_port)) {}

FakeServer::~FakeServer() = default;

Unanswering::Unanswering(bool isIpv6, int port) : m_socket(socket(isIpv6 ? AF_INET6 : AF_INET, SOCK_STREAM, 0)) {
    sockaddr_storage address{};
    socklen_t size = 0;
    if (isIpv6) {
        auto& ipv6 = reinterpret_cast<sockaddr_in6&>(address);
        ipv6 = {.sin6_family = AF_INET6, .sin6_port = htons(port), .sin6_flowinfo = 0, .sin6_addr = in6addr_loopback};
        size = sizeof ipv6;
    } else {
        auto& ipv4 = reinterpret_cast<sockaddr_in&>(address);
        ipv4 = {.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
        size = sizeof ipv4;
    }
    const auto* const where = reinterpret_cast<sockaddr*>(&address);
    if (bind(m_socket, where, size) != 0 || listen(m_socket, 0) != 0) {
        throw std::runtime_error("The unanswering port cannot be bound");
    }
    getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size);
    m_port = ntohs(isIpv6 ? reinterpret_cast<sockaddr_in6&>(address).sin6_port
                          : reinterpret_cast<sockaddr_in&>(address).sin_port);
    // These fill the queue, and are never taken.
    constexpr int Filling = 4;
    for (int i = 0; i < Filling; ++i) {
        const int waiting = socket(isIpv6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        // It does not wait: the connection stays in the queue, unfinished.
        if (connect(waiting, where, size) != 0 && errno != EINPROGRESS) {
            throw std::runtime_error("The unanswering port's queue cannot be filled");
        }
        m_waiting.push_back(waiting);
    }
}

Unanswering::~Unanswering() {
    for (const int waiting : m_waiting) close(waiting);
    close(m_socket);
}

}  // namespace Nalvo::Testing
