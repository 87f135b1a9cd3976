#include "Nimbrel/Http.h"

#include <algorithm>
#include <condition_variable>
#include <csignal>
#include <memory>
#include <variant>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "Engine/Tasks/Background.h"
#include "Nimbrel/HttpAddress.h"
#include "Nimbrel/HttpCutoff.h"
#include "Nimbrel/Protocol.h"

namespace Nimbrel::Http {

namespace {

constexpr std::size_t LargestBody = 1 << 20;

/// The failures, in the words that the log has always had for them.
namespace Failures {
constexpr const char* NotSecure = "the address is neither https nor on this machine";
constexpr const char* LineBreak = "a header holds a line break";
constexpr const char* UnknownHost = "Couldn't resolve host name";
constexpr const char* UnknownProxy = "Couldn't resolve proxy name";
constexpr const char* NoConnection = "Couldn't connect to server";
constexpr const char* TooLarge = "Failed writing received data to disk/application";
constexpr const char* Unverified = "SSL peer certificate or SSH remote key was not OK";
constexpr const char* NoTls = "SSL connect error";
constexpr const char* NoCertificates = "Problem with the SSL CA cert (path? access rights?)";
constexpr const char* Receiving = "Failure when receiving data from the peer";
constexpr const char* Sending = "Failed sending data to the peer";
}  // namespace Failures

std::string FailureOf(httplib::Error error) {
    using enum httplib::Error;
    switch (error) {
        case Connection:
        case ConnectionTimeout: return Failures::NoConnection;
        case Read: return Failures::Receiving;
        case Write: return Failures::Sending;
        case SSLConnection: return Failures::NoTls;
        case SSLLoadingCerts: return Failures::NoCertificates;
        case SSLServerVerification: return Failures::Unverified;
        default: return Nalvo::Format("The request failed ({0})", httplib::to_string(error));
    }
}

bool HasLineBreak(const Parameters::value_type& header) {
    return header.second.find_first_of("\r\n") != std::string::npos;
}

/// The client checks the certificate's name by rules of its own once the handshake is over; this has OpenSSL refuse a
/// certificate for another name during the handshake, by the standard rules (a wildcard only as a whole label).
void RequireHostName(httplib::SSLClient& client, const std::string& host) {
    X509_VERIFY_PARAM* const checks = SSL_CTX_get0_param(client.ssl_context());
    X509_VERIFY_PARAM_set_hostflags(checks, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    if (X509_VERIFY_PARAM_set1_ip_asc(checks, host.c_str()) != 1) X509_VERIFY_PARAM_set1_host(checks, host.c_str(), 0);
}

/// A client that connects to one IP address: the host's, or the proxy's when there is one.
std::unique_ptr<httplib::ClientImpl> ClientFor(const Address& address, const Proxy* proxy, const std::string& to,
                                               Cutoff& cutoff) {
    std::unique_ptr<httplib::ClientImpl> client;
    if (address.Scheme == "https") {
        auto secure = std::make_unique<httplib::SSLClient>(address.Host, address.PortOrDefault());
        secure->enable_server_certificate_verification(true);
        RequireHostName(*secure, address.Host);
        client = std::move(secure);
    } else {
        client = std::make_unique<httplib::ClientImpl>(address.Host, address.PortOrDefault());
    }
    if (proxy) {
        client->set_proxy(to, proxy->Where.PortOrDefault());
        client->set_proxy_basic_auth(proxy->Where.User, proxy->Where.Password);
    } else {
        client->set_hostname_addr_map({{address.Host, to}});
    }
    if (!address.User.empty() || !address.Password.empty()) client->set_basic_auth(address.User, address.Password);
    client->set_socket_options([&cutoff](int socket) { cutoff.Watch(socket); });
    // The cutoff ends the transfer as a whole; these only keep the client from ending it sooner.
    const auto margin = std::chrono::seconds(1);
    client->set_connection_timeout(cutoff.TimeLimit() + margin);
    client->set_read_timeout(cutoff.TimeLimit() + margin);
    client->set_write_timeout(cutoff.TimeLimit() + margin);
    client->set_keep_alive(false);
    client->set_follow_location(false);
    client->set_url_encode(false);
    client->set_decompress(false);
    return client;
}

/// The body goes into `body` as it comes, until it would be larger than allowed.
httplib::Request RequestFor(const Request& request, const Address& address, const Proxy* proxy, std::string& body,
                            bool& isTooLarge) {
    httplib::Request sent;
    sent.method = request.Method;
    sent.path = address.Target;
    sent.headers.emplace("Content-Type", "application/json");
    for (const auto& [name, value] : request.Headers) {
        // A header without a value is not sent, as before.
        if (value.find_first_not_of(" \t") != std::string::npos) sent.headers.emplace(name, value);
    }
    // The client would also send the proxy's password to the server at the far end of the tunnel, unless the
    // request has a header of that name of its own.
    if (proxy && !proxy->Where.User.empty() && !proxy->Where.Password.empty()) {
        sent.headers.emplace("Proxy-Authorization", "");
    }
    if (request.Method != "GET") sent.body = request.Body;
    sent.content_receiver = [&body, &isTooLarge](const char* bytes, std::size_t count, std::uint64_t, std::uint64_t) {
        isTooLarge = body.size() + count > LargestBody;
        if (!isTooLarge) body.append(bytes, count);
        return !isTooLarge;
    };
    return sent;
}

Parameters ReadFields(const std::string& body) {
    Parameters fields;
    const auto json = nlohmann::json::parse(body, nullptr, /*allow_exceptions=*/false);
    if (!json.is_object()) return fields;
    for (const auto& [name, value] : json.items()) {
        if (value.is_string()) fields.TryAdd(name, value.get<std::string>());
    }
    return fields;
}

void WaitForTheEnd(const Cutoff& cutoff) {
    std::mutex mutex;
    std::condition_variable_any never;
    std::unique_lock lock(mutex);
    never.wait(lock, cutoff.Token(), [] { return false; });
}

/// One try at one IP address. Empty when it could not connect there, so that the next address may be tried.
std::optional<Response> SendTo(const std::string& to, const Request& request, const Address& address,
                               const Proxy* proxy, Cutoff& cutoff) {
    Response response;
    bool isTooLarge = false;
    httplib::Request sent = RequestFor(request, address, proxy, response.Body, isTooLarge);
    httplib::Response received;
    httplib::Error error = httplib::Error::Success;
    if (!ClientFor(address, proxy, to, cutoff)->send(sent, received, error)) {
        if (cutoff.Token().stop_requested()) return Response{.Failure = cutoff.Failure()};
        if (isTooLarge) return Response{.Failure = Failures::TooLarge};
        if (error == httplib::Error::Connection || error == httplib::Error::ConnectionTimeout) return {};
        return Response{.Failure = FailureOf(error)};
    }
    if (received.status < Protocol::Ok) {
        // An informational answer, such as a switch to a protocol that was never asked for, is not the answer: the
        // client waits for the one that follows it, which does not come here, until the time limit.
        WaitForTheEnd(cutoff);
        return Response{.Failure = cutoff.Failure()};
    }
    response.Status = received.status;
    response.Fields = ReadFields(response.Body);
    return response;
}

}  // namespace

bool Response::IsOk() const {
    return Status == Protocol::Ok;
}

std::string Response::Field(std::string_view name) const {
    const std::string* const value = Fields.Find(name);
    return value ? *value : std::string();
}

void Initialize() {
    // A write to a connection that the server has closed must fail as an error, not end the game. TLS writes through
    // OpenSSL's own socket calls, which do not ask the system to spare the process.
    std::signal(SIGPIPE, SIG_IGN);
}

bool IsSecureAddress(const std::string& url) {
    const std::optional<Address> address = Address::Parse(url);
    return address && (address->Scheme == "https" || (address->Scheme == "http" && address->IsLoopback()));
}

Response Send(const Request& request, const std::stop_token& stop) {
    if (!IsSecureAddress(request.Url)) return {.Failure = Failures::NotSecure};
    if (std::ranges::any_of(request.Headers, HasLineBreak)) return {.Failure = Failures::LineBreak};
    const Address address = Address::Parse(request.Url).value();
    const std::variant<std::monostate, Proxy, UnusableProxy> proxy = ProxyFor(address);
    if (const auto* const unusable = std::get_if<UnusableProxy>(&proxy)) return {.Failure = unusable->Failure};
    const Proxy* const through = std::get_if<Proxy>(&proxy);

    Cutoff cutoff(stop, request.TimeLimit);
    const std::vector<std::string> addresses = LookUp(through ? through->Where.Host : address.Host, cutoff);
    if (cutoff.Token().stop_requested()) return {.Failure = cutoff.Failure()};
    if (addresses.empty()) return {.Failure = through ? Failures::UnknownProxy : Failures::UnknownHost};
    for (const std::string& to : addresses) {
        if (std::optional<Response> response = SendTo(to, request, address, through, cutoff)) return *response;
    }
    return {.Failure = Failures::NoConnection};
}

Task<Response> SendAsync(Request request, CancellationToken token) {
    auto send = [request = std::move(request)](const std::stop_token& stop) { return Send(request, stop); };
    return Engine::RunInBackground(std::move(send), std::move(token));
}

std::string UrlEncode(std::string_view text) {
    constexpr std::string_view Digits = "0123456789ABCDEF";
    constexpr int HalfByte = 4;
    constexpr unsigned LowHalf = 0xF;
    const auto isUnreserved = [](char character) {
        return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') ||
               (character >= '0' && character <= '9') || std::string_view("-._~").find(character) != std::string::npos;
    };
    std::string encoded;
    for (const char character : text) {
        const auto byte = static_cast<unsigned char>(character);
        if (isUnreserved(character)) {
            encoded += character;
        } else {
            encoded += '%';
            encoded += Digits[byte >> HalfByte];
            encoded += Digits[byte & LowHalf];
        }
    }
    return encoded;
}

std::string ToJson(const Parameters& fields) {
    auto json = nlohmann::ordered_json::object();
    for (const auto& [name, value] : fields) json[name] = value;
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace Nimbrel::Http
