#include "Nimbrel/FakeServer.h"

#include <httplib.h>

#include "Engine/Core/ScopeExit.h"
#include "Nimbrel/Protocol.h"

namespace Nalvo::Testing {

namespace {

/// The certificate is right in all but that nobody vouches for it.
std::unique_ptr<httplib::Server> MakeSelfSignedServer() {
    EVP_PKEY* const key = EVP_EC_gen("P-256");
    X509* const certificate = X509_new();
    const Engine::ScopeExit release([=] {
        X509_free(certificate);
        EVP_PKEY_free(key);
    });

    X509_NAME* const name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    X509_set_issuer_name(certificate, name);
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
    X509_set_pubkey(certificate, key);
    X509_sign(certificate, key, EVP_sha256());
    return std::make_unique<httplib::SSLServer>(certificate, key);
}

}  // namespace

FakeServer::FakeServer(Answer answer, Security security)
    : m_server(security == Security::Plain ? std::make_unique<httplib::Server>() : MakeSelfSignedServer()) {
    const auto handle = [answer = std::move(answer)](const httplib::Request& request, httplib::Response& response) {
        Nimbrel::Http::Request received{request.method, request.path, {}, request.body};
        for (const char* name :
             {Nimbrel::Protocol::ClientIdHeader, Nimbrel::Protocol::ClientSecretHeader, "Authorization"}) {
            received.Headers[name] = request.get_header_value(name);
        }
        const Nimbrel::Http::Response reply = answer(received);
        response.status = reply.Status;
        response.set_content(reply.Body, "application/json");
    };
    m_server->Get(".*", handle).Post(".*", handle).Put(".*", handle).Delete(".*", handle);

    const int port = m_server->bind_to_any_port("127.0.0.1");
    m_url = Format("{0}://127.0.0.1:{1}", security == Security::Plain ? "http" : "https", port);
    m_thread = std::jthread([this] { m_server->listen_after_bind(); });
    while (!m_server->is_running()) std::this_thread::yield();
}

FakeServer::~FakeServer() {
    m_server->stop();
}

}  // namespace Nalvo::Testing
