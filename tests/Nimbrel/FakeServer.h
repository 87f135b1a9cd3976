#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <openssl/types.h>

#include "Engine/Platform/TemporaryFolder.h"
#include "Nimbrel/Http.h"

namespace Nalvo::Testing {

/// A key and the certificate that names it, made on the spot.
struct Certificate {
    std::shared_ptr<EVP_PKEY> Key;
    std::shared_ptr<X509> Signed;
};

/// An authority that the system trusts for as long as it lives, in place of the public ones, so that a test can
/// show what a certificate from a real authority passes and what it fails.
class TrustedAuthority {
public:
    TrustedAuthority();
    TrustedAuthority(const TrustedAuthority&) = delete;
    TrustedAuthority& operator=(const TrustedAuthority&) = delete;
    ~TrustedAuthority();

    /// For a host name or an IP address, valid from an hour ago for `hoursValid` hours.
    Certificate Issue(const std::string& host, int hoursValid = 2) const;

    /// Names the host in its subject alone, as certificates did before alternative names.
    Certificate IssueWithoutAlternativeName(const std::string& host) const;

private:
    Certificate m_own;
    Engine::TemporaryFolder m_folder;
    std::optional<std::string> m_usualFile;
};

/// A server on a loopback socket that answers as a test tells it to.
class FakeServer {
public:
    /// The request's address is only its path. It is called on the server's thread.
    using Answer = std::function<Nimbrel::Http::Response(const Nimbrel::Http::Request&)>;

    enum class Security { Plain, SelfSignedCertificate };

    explicit FakeServer(Answer answer, Security security = Security::Plain);
    /// Serves https with this certificate.
    FakeServer(Answer answer, const Certificate& certificate);
    ~FakeServer();

    const std::string& Url() const { return m_url; }
    int Port() const { return m_port; }

private:
    class Serving;

    FakeServer(Answer answer, const std::optional<Certificate>& certificate);

    std::unique_ptr<Serving> m_serving;
    int m_port = 0;
    std::string m_url;
};

/// A loopback address and port where a connection neither opens nor fails, as at a host whose route is broken: the
/// queue of connections waiting to be taken is full, so the system leaves each new one waiting.
class Unanswering {
public:
    /// On 127.0.0.1 or on ::1, on a free port or on the one given.
    explicit Unanswering(bool isIpv6 = false, int port = 0);
    Unanswering(const Unanswering&) = delete;
    Unanswering& operator=(const Unanswering&) = delete;
    ~Unanswering();

    int Port() const { return m_port; }

private:
    int m_socket = -1;
    int m_port = 0;
    std::vector<int> m_waiting;
};

}  // namespace Nalvo::Testing
