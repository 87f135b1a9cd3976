#include "Nimbrel/Http.h"

#include <algorithm>
#include <array>
#include <csignal>
#include <memory>
#include <optional>
#include <stdexcept>
#include <variant>

#include <curl/curl.h>
#include <nlohmann/json.hpp>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include "Engine/Core/ScopeExit.h"
#include "Engine/Platform/NetworkAddresses.h"
#include "Engine/Tasks/Background.h"
#include "Nimbrel/HttpAddress.h"
#include "Nimbrel/HttpCutoff.h"
#include "Nimbrel/Protocol.h"

namespace Nimbrel::Http {

namespace {

namespace NetworkAddresses = Engine::NetworkAddresses;

constexpr std::size_t LargestBody = 1 << 20;

/// Every line of every head that an answer brings: a proxy's reply to the tunnel, informational answers, the answer's
/// own head and its trailers. Ours are a few hundred bytes.
constexpr std::size_t LargestHead = 32 << 10;

constexpr long SwitchingProtocols = 101;

/// The failures of our own; the others are in libcurl's words, which the log has always had.
namespace Failures {
constexpr const char* NotSecure = "the address is neither https nor on this machine";
constexpr const char* LineBreak = "a header holds a line break";
constexpr const char* NotThisMachine = "localhost names an address that is not this machine's";
constexpr const char* HeadTooLong = "the answer's head is longer than 32 KiB";
constexpr const char* TrailersTooLong = "the answer's trailers are longer than libcurl allows";
constexpr const char* Switched = "the server switched to a protocol that was never asked for";
}  // namespace Failures

template <class Handle, auto Free>
using Owned = std::unique_ptr<Handle, std::integral_constant<decltype(Free), Free>>;

bool HasLineBreak(const Parameters::value_type& header) {
    return header.second.find_first_of("\r\n") != std::string::npos;
}

/// What came back, as it comes; the callbacks refuse it once it is larger than allowed, or not what was asked for.
struct Received {
    CURL* Transfer = nullptr;
    std::string Body;
    std::size_t HeadSize = 0;
    const char* Refusal = nullptr;  ///< why the callbacks ended the transfer, when it was not for the body's size
};

std::size_t AppendToBody(char* bytes, std::size_t, std::size_t count, void* target) {
    auto& received = *static_cast<Received*>(target);
    if (received.Body.size() + count > LargestBody) return 0;
    received.Body.append(bytes, count);
    return count;
}

/// libcurl hands over one whole line at a time, and holds at most 100 KiB of a line that has not ended.
std::size_t CountHead(char* bytes, std::size_t, std::size_t count, void* target) {
    auto& received = *static_cast<Received*>(target);
    received.HeadSize += count;
    if (received.HeadSize > LargestHead) {
        received.Refusal = Failures::HeadTooLong;
        return 0;
    }
    const std::string_view line(bytes, count);
    if (line == "\r\n" || line == "\n") {
        // The end of a head. Informational answers are skipped, but nothing here asks to switch protocols, and the
        // answer that a switch would bring never comes.
        long status = 0;
        curl_easy_getinfo(received.Transfer, CURLINFO_RESPONSE_CODE, &status);
        if (status == SwitchingProtocols) {
            received.Refusal = Failures::Switched;
            return 0;
        }
    }
    return count;
}

/// The name that the certificate must hold, compared as DNS compares names: in any case, and with or without the dot
/// that ends a fully qualified name.
std::string CertificateName(const std::string& host) {
    std::string name = host;
    if (name.ends_with('.')) name.pop_back();
    std::ranges::transform(name, name.begin(), [](char letter) {
        return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
    });
    return name;
}

/// Trusts what OpenSSL trusts on this system (its certificate file and folder, which SSL_CERT_FILE and SSL_CERT_DIR
/// may name), and has it refuse a certificate for another host during the handshake: a wildcard only as a whole
/// label, and the host named in an alternative name, never in the subject alone.
CURLcode SecureContext(CURL*, void* context, void* host) {
    SSL_CTX* const secure = static_cast<SSL_CTX*>(context);
    if (SSL_CTX_set_default_verify_paths(secure) != 1) return CURLE_SSL_CACERT_BADFILE;
    X509_VERIFY_PARAM* const checks = SSL_CTX_get0_param(secure);
    X509_VERIFY_PARAM_set_hostflags(checks, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS | X509_CHECK_FLAG_NEVER_CHECK_SUBJECT);
    const std::string& name = *static_cast<const std::string*>(host);
    const bool isSet = NetworkAddresses::BytesOf(name) ? X509_VERIFY_PARAM_set1_ip_asc(checks, name.c_str()) == 1
                                                       : X509_VERIFY_PARAM_set1_host(checks, name.c_str(), 0) == 1;
    return isSet ? CURLE_OK : CURLE_PEER_FAILED_VERIFICATION;
}

/// An IP address as a URL holds it.
std::string UrlHost(const std::string& address) {
    return address.find(':') == std::string::npos ? address : "[" + address + "]";
}

Owned<curl_slist, curl_slist_free_all> ListHeaders(const Request& request) {
    // No "Expect: 100-continue" before a larger body, which would wait for a server that does not answer it.
    curl_slist* list = curl_slist_append(nullptr, "Content-Type: application/json");
    list = curl_slist_append(list, "Expect:");
    for (const auto& [name, value] : request.Headers) {
        // A header without a value is not sent, as before.
        if (value.find_first_not_of(" \t") != std::string::npos) {
            list = curl_slist_append(list, (name + ": ").append(value).c_str());
        }
    }
    return Owned<curl_slist, curl_slist_free_all>(list);
}

/// One try at one IP address.
struct Attempt {
    const Request& Sent;
    const Address& Where;
    const Proxy* Through;
    std::string To;  ///< the IP address to connect to: the host's, or the proxy's when there is one
    std::string CertificateHost;
};

/// What libcurl reads and writes during one try, kept alive for as long as it does.
struct Exchange {
    explicit Exchange(const Attempt& attempt)
        : Headers(ListHeaders(attempt.Sent)),
          ConnectTo(attempt.Through
                        ? Nalvo::Format("http://{0}:{1}", UrlHost(attempt.To), attempt.Through->Where.PortOrDefault())
                        : Nalvo::Format("::{0}:{1}", UrlHost(attempt.To), attempt.Where.PortOrDefault())),
          ConnectToList(curl_slist_append(nullptr, ConnectTo.c_str())) {}

    Owned<curl_slist, curl_slist_free_all> Headers;
    std::string ConnectTo;  ///< the proxy's address; or, without one, where to connect for the host
    Owned<curl_slist, curl_slist_free_all> ConnectToList;
    Received Answer;
    std::array<char, CURL_ERROR_SIZE> Details{};  ///< what libcurl says of a failure beyond its code
};

void Configure(CURL* transfer, const Attempt& attempt, Exchange& exchange, std::chrono::milliseconds timeLeft) {
    const Request& request = attempt.Sent;
    curl_easy_setopt(transfer, CURLOPT_URL, request.Url.c_str());
    curl_easy_setopt(transfer, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(transfer, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(transfer, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(transfer, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(transfer, CURLOPT_HTTP_CONTENT_DECODING, 0L);
    curl_easy_setopt(transfer, CURLOPT_CUSTOMREQUEST, request.Method.c_str());
    if (request.Method != "GET") {
        curl_easy_setopt(transfer, CURLOPT_POSTFIELDS, request.Body.data());
        curl_easy_setopt(transfer, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.Body.size()));
    }
    curl_easy_setopt(transfer, CURLOPT_HTTPHEADER, exchange.Headers.get());
    // The request's headers go to the far server alone, never to the proxy.
    curl_easy_setopt(transfer, CURLOPT_HEADEROPT, CURLHEADER_SEPARATE);
    // libcurl counts whole milliseconds and can end a transfer up to one of them early; the cutoff ends it on time.
    curl_easy_setopt(transfer, CURLOPT_TIMEOUT_MS, static_cast<long>(timeLeft.count()) + 1);
    curl_easy_setopt(transfer, CURLOPT_NOSIGNAL, 1L);
    // libcurl never looks a name up here, as it is given IP addresses; should it ever, giving up does not wait for it.
    curl_easy_setopt(transfer, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(transfer, CURLOPT_ERRORBUFFER, exchange.Details.data());

    curl_easy_setopt(transfer, CURLOPT_WRITEFUNCTION, &AppendToBody);
    curl_easy_setopt(transfer, CURLOPT_WRITEDATA, &exchange.Answer);
    curl_easy_setopt(transfer, CURLOPT_HEADERFUNCTION, &CountHead);
    curl_easy_setopt(transfer, CURLOPT_HEADERDATA, &exchange.Answer);

    if (attempt.Where.Scheme == "https") {
        curl_easy_setopt(transfer, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(transfer, CURLOPT_SSL_VERIFYHOST, 2L);
        // OpenSSL's own list of trusted authorities, set in the context, in place of the one libcurl was built with.
        curl_easy_setopt(transfer, CURLOPT_CAINFO, nullptr);
        curl_easy_setopt(transfer, CURLOPT_CAPATH, nullptr);
        curl_easy_setopt(transfer, CURLOPT_SSL_CTX_FUNCTION, &SecureContext);
        curl_easy_setopt(transfer, CURLOPT_SSL_CTX_DATA, &attempt.CertificateHost);
    }

    // libcurl would otherwise read the environment's proxies by rules of its own.
    if (attempt.Through) {
        const Address& proxy = attempt.Through->Where;
        curl_easy_setopt(transfer, CURLOPT_PROXY, exchange.ConnectTo.c_str());
        curl_easy_setopt(transfer, CURLOPT_NOPROXY, "");
        curl_easy_setopt(transfer, CURLOPT_PROXYTYPE, static_cast<long>(CURLPROXY_HTTP));
        curl_easy_setopt(transfer, CURLOPT_HTTPPROXYTUNNEL, 1L);
        if (!proxy.User.empty() || !proxy.Password.empty()) {
            curl_easy_setopt(transfer, CURLOPT_PROXYAUTH, static_cast<long>(CURLAUTH_BASIC));
            curl_easy_setopt(transfer, CURLOPT_PROXYUSERNAME, proxy.User.c_str());
            curl_easy_setopt(transfer, CURLOPT_PROXYPASSWORD, proxy.Password.c_str());
        }
    } else {
        curl_easy_setopt(transfer, CURLOPT_PROXY, "");
        curl_easy_setopt(transfer, CURLOPT_NOPROXY, "*");
        curl_easy_setopt(transfer, CURLOPT_CONNECT_TO, exchange.ConnectToList.get());
    }
}

/// Drives one transfer to its end, or until the cutoff ends it. It goes through a multi handle because only that can
/// be woken from another thread.
CURLcode Perform(CURL* transfer, const std::stop_token& end) {
    const Owned<CURLM, curl_multi_cleanup> multi(curl_multi_init());
    if (!multi || curl_multi_add_handle(multi.get(), transfer) != CURLM_OK) return CURLE_FAILED_INIT;
    const Engine::ScopeExit remove([&] { curl_multi_remove_handle(multi.get(), transfer); });
    const std::stop_callback wake(end, [&multi] { curl_multi_wakeup(multi.get()); });

    constexpr int LongestSleepMilliseconds = 1000;
    int running = 0;
    while (!end.stop_requested() && curl_multi_perform(multi.get(), &running) == CURLM_OK) {
        int left = 0;
        while (const CURLMsg* message = curl_multi_info_read(multi.get(), &left)) {
            if (message->msg == CURLMSG_DONE) return message->data.result;
        }
        curl_multi_poll(multi.get(), nullptr, 0, LongestSleepMilliseconds, nullptr);
    }
    return CURLE_ABORTED_BY_CALLBACK;
}

/// libcurl's words for the failure, and what its error buffer adds to them, in printable characters only.
std::string Describe(CURLcode result, const char* details) {
    std::string failure = curl_easy_strerror(result);
    std::string more;
    for (const char* letter = details; *letter && more.size() < CURL_ERROR_SIZE; ++letter) {
        if (*letter >= ' ' && *letter <= '~') more += *letter;
    }
    if (!more.empty() && more != failure) failure += " (" + more + ")";
    return failure;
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

/// One try at one IP address. Empty when it could not connect there, so that the next address may be tried.
std::optional<Response> SendTo(const Attempt& attempt, Cutoff& cutoff) {
    const Owned<CURL, curl_easy_cleanup> transfer(curl_easy_init());
    if (!transfer) return Response{.Failure = curl_easy_strerror(CURLE_FAILED_INIT)};
    Exchange exchange(attempt);
    Received& received = exchange.Answer;
    received.Transfer = transfer.get();
    Configure(transfer.get(), attempt, exchange, cutoff.TimeLeft());

    const CURLcode result = Perform(transfer.get(), cutoff.Token());
    if (cutoff.Token().stop_requested()) return Response{.Failure = cutoff.Failure()};
    if (result == CURLE_COULDNT_CONNECT) return {};
    if (received.Refusal) return Response{.Failure = received.Refusal};
    // libcurl runs out of room for a line of a head, or for the trailers, only when they are longer than it allows.
    if (result == CURLE_OUT_OF_MEMORY) return Response{.Failure = Failures::HeadTooLong};
    if (result == CURLE_RECV_ERROR &&
        std::string_view(exchange.Details.data()).starts_with("Out of memory in chunked")) {
        return Response{.Failure = Failures::TrailersTooLong};
    }
    if (result == CURLE_OPERATION_TIMEDOUT) return Response{.Failure = curl_easy_strerror(result)};
    if (result == CURLE_WRITE_ERROR) return Response{.Failure = curl_easy_strerror(result)};
    if (result != CURLE_OK) return Response{.Failure = Describe(result, exchange.Details.data())};

    long status = 0;
    curl_easy_getinfo(transfer.get(), CURLINFO_RESPONSE_CODE, &status);
    Response response{.Status = static_cast<int>(status), .Body = std::move(received.Body)};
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
    static const CURLcode Status = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (Status != CURLE_OK) throw std::runtime_error(curl_easy_strerror(Status));
    // A write to a connection that the server has closed must fail as an error, not end the game. libcurl leaves
    // the signal alone when it is told not to touch signals, as it must be on threads of its own.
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
    if (addresses.empty()) {
        return {.Failure = curl_easy_strerror(through ? CURLE_COULDNT_RESOLVE_PROXY : CURLE_COULDNT_RESOLVE_HOST)};
    }
    // Secrets go to localhost over plain HTTP only when the name stands for this machine alone.
    if (address.Scheme == "http" && !std::ranges::all_of(addresses, NetworkAddresses::IsLoopback)) {
        return {.Failure = Failures::NotThisMachine};
    }
    for (const std::string& to : addresses) {
        const Attempt attempt{request, address, through, to, CertificateName(address.Host)};
        if (std::optional<Response> response = SendTo(attempt, cutoff)) return *response;
    }
    return {.Failure = curl_easy_strerror(CURLE_COULDNT_CONNECT)};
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
