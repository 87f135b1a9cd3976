#include "Nimbrel/FakeServer.h"

#include <atomic>
#include <cstdlib>

#include <httplib.h>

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
std::unique_ptr<httplib::Server> MakeSelfSignedServer() {
    const std::shared_ptr<EVP_PKEY> key = NewKey();
    const std::shared_ptr<X509> certificate = NewCertificate("127.0.0.1", key.get(), nullptr, 2);
    X509_sign(certificate.get(), key.get(), EVP_sha256());
    return std::make_unique<httplib::SSLServer>(certificate.get(), key.get());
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

FakeServer::FakeServer(Answer answer, Security security)
    : FakeServer(std::move(answer),
                 security == Security::Plain ? std::make_unique<httplib::Server>() : MakeSelfSignedServer(),
                 security == Security::Plain ? "http" : "https") {}

FakeServer::FakeServer(Answer answer, const Certificate& certificate)
    : FakeServer(std::move(answer),
                 std::make_unique<httplib::SSLServer>(certificate.Signed.get(), certificate.Key.get()), "https") {}

FakeServer::FakeServer(Answer answer, std::unique_ptr<httplib::Server> server, const char* scheme)
    : m_server(std::move(server)) {
    const auto handle = [answer = std::move(answer)](const httplib::Request& request, httplib::Response& response) {
        Nimbrel::Http::Request received{request.method, request.path, {}, request.body};
        for (const char* name : {Nimbrel::Protocol::ClientIdHeader, Nimbrel::Protocol::ClientSecretHeader,
                                 "Authorization", "Proxy-Authorization"}) {
            received.Headers[name] = request.get_header_value(name);
        }
        const Nimbrel::Http::Response reply = answer(received);
        response.status = reply.Status;
        response.set_content(reply.Body, "application/json");
    };
    m_server->Get(".*", handle).Post(".*", handle).Put(".*", handle).Delete(".*", handle);

    m_port = m_server->bind_to_any_port("127.0.0.1");
    m_url = Format("{0}://127.0.0.1:{1}", scheme, m_port);
    m_thread = std::jthread([this] { m_server->listen_after_bind(); });
    while (!m_server->is_running()) std::this_thread::yield();
}

FakeServer::~FakeServer() {
    m_server->stop();
}

}  // namespace Nalvo::Testing
