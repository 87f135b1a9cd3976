#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Nimbrel/Http.h"

namespace httplib {
class Server;
}

namespace Nalvo::Testing {

/// A server on a loopback socket that answers as a test tells it to.
class FakeServer {
public:
    /// The request's address is only its path. It is called on the server's thread.
    using Answer = std::function<Nimbrel::Http::Response(const Nimbrel::Http::Request&)>;

    enum class Security { Plain, SelfSignedCertificate };

    explicit FakeServer(Answer answer, Security security = Security::Plain);
    ~FakeServer();

    const std::string& Url() const { return m_url; }

private:
    std::unique_ptr<httplib::Server> m_server;
    std::string m_url;
    std::jthread m_thread;
};

}  // namespace Nalvo::Testing
