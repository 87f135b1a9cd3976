#include "Nimbrel/Http.h"

#include <algorithm>
#include <array>
#include <csignal>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>

#include <curl/curl.h>
#include <nlohmann/json.hpp>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include "Engine/Core/ScopeExit.h"
#include "Engine/Platform/NetworkAddresses.h"
#include "Engine/Tasks/Background.h"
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
constexpr const char* Stopped = "The request was stopped";
}  // namespace Failures

template <class Handle, auto Free>
using Owned = std::unique_ptr<Handle, std::integral_constant<decltype(Free), Free>>;

using Url = Owned<CURLU, curl_url_cleanup>;

bool HasLineBreak(const Parameters::value_type& header) {
    return header.second.find_first_of("\r\n") != std::string::npos;
}

/// A part of a parsed address, such as its scheme (in lower case) or its host (an IPv6 address in brackets).
std::string PartOf(const Url& url, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(url.get(), part, &text, 0) != CURLUE_OK) return {};
    std::string value(text);
    curl_free(text);
    return value;
}

/// Empty when libcurl cannot read the address, or it is neither http nor https.
Url Parse(const std::string& address) {
    Url url(curl_url());
    if (!url || curl_url_set(url.get(), CURLUPART_URL, address.c_str(), 0) != CURLUE_OK) return {};
    const std::string scheme = PartOf(url, CURLUPART_SCHEME);
    return scheme == "https" || scheme == "http" ? std::move(url) : Url();
}

/// Only these three names count, so that an address that merely starts like one is not taken for this machine.
bool IsThisMachine(const Url& url) {
    const std::string host = PartOf(url, CURLUPART_HOST);
    return host == "127.0.0.1" || host == "[::1]" || host == "localhost";
}

/// What came back, as it comes; the callbacks refuse it once it is larger than allowed, or not what was asked for.
struct Received {
    CURL* Transfer = nullptr;
    bool IsForThisMachineOnly = false;  ///< plain HTTP, which may connect to loopback addresses alone
    bool HasRefusedAnAddress = false;
    std::string Body;
    std::size_t HeadSize = 0;
    const char* Refusal = nullptr;  ///< why the callbacks ended the transfer, when it was not for the body's size
};

std::size_t AppendToBody(char* bytes, std::size_t, std::size_t count, void* target) {
    auto& received = *static_cast<Received*>(target);
    if (received.Body.size() + count > LargestBody) return 0;
    if (received.Body.empty()) {
        // Room for the whole length that the answer gives, up to the bound, rather than copies as it grows.
        curl_off_t length = 0;
        curl_easy_getinfo(received.Transfer, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        received.Body.reserve(
            std::clamp<std::size_t>(length > 0 ? static_cast<std::size_t>(length) : 0, count, LargestBody));
    }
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

/// Every socket of a transfer is opened here, before it connects: plain HTTP gets none for an address elsewhere, so
/// that nothing is sent there, whatever a name server or a hosts file says of localhost.
curl_socket_t OpenSocket(void* target, curlsocktype, curl_sockaddr* address) {
    auto& received = *static_cast<Received*>(target);
    if (received.IsForThisMachineOnly && !NetworkAddresses::IsLoopback(address->addr)) {
        received.HasRefusedAnAddress = true;
        return CURL_SOCKET_BAD;
    }
    return NetworkAddresses::OpenSocket(address->family, address->socktype, address->protocol);
}

/// On top of libcurl's own check of the name: the server's certificate must name its host in an alternative name,
/// never in the subject alone, and a wildcard only as a whole label. libcurl names the host it connects to, the
/// server's or a proxy's, in the handshake, unless that host is an IP address.
int RequireAlternativeName(int isTrusted, X509_STORE_CTX* chain) {
    if (!isTrusted || X509_STORE_CTX_get_error_depth(chain) != 0) return isTrusted;
    X509* const certificate = X509_STORE_CTX_get_current_cert(chain);
    const auto* const names =
        static_cast<GENERAL_NAMES*>(X509_get_ext_d2i(certificate, NID_subject_alt_name, nullptr, nullptr));
    bool isNamed = false;
    for (int i = 0; names && i < sk_GENERAL_NAME_num(names); ++i) {
        const int type = sk_GENERAL_NAME_value(names, i)->type;
        isNamed = isNamed || type == GEN_DNS || type == GEN_IPADD;
    }
    GENERAL_NAMES_free(const_cast<GENERAL_NAMES*>(names));

    const auto* const secure =
        static_cast<const SSL*>(X509_STORE_CTX_get_ex_data(chain, SSL_get_ex_data_X509_STORE_CTX_idx()));
    const char* const host = secure ? SSL_get_servername(secure, TLSEXT_NAMETYPE_host_name) : nullptr;
    constexpr unsigned Strictly = X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS | X509_CHECK_FLAG_NEVER_CHECK_SUBJECT;
    if (isNamed && host) isNamed = X509_check_host(certificate, host, 0, Strictly, nullptr) == 1;
    if (!isNamed) X509_STORE_CTX_set_error(chain, X509_V_ERR_HOSTNAME_MISMATCH);
    return isNamed ? 1 : 0;
}

/// Trusts what OpenSSL trusts on this system (its certificate file and folder, which SSL_CERT_FILE and SSL_CERT_DIR
/// may name), for the server and for a proxy spoken to over TLS.
CURLcode SecureContext(CURL*, void* context, void*) {
    SSL_CTX* const secure = static_cast<SSL_CTX*>(context);
    if (SSL_CTX_set_default_verify_paths(secure) != 1) return CURLE_SSL_CACERT_BADFILE;
    SSL_CTX_set_verify(secure, SSL_CTX_get_verify_mode(secure), &RequireAlternativeName);
    return CURLE_OK;
}

Owned<curl_slist, curl_slist_free_all> ListOf(const std::vector<std::string>& lines) {
    curl_slist* list = nullptr;
    for (const std::string& line : lines) list = curl_slist_append(list, line.c_str());
    return Owned<curl_slist, curl_slist_free_all>(list);
}

Owned<curl_slist, curl_slist_free_all> ListHeaders(const Request& request) {
    // No "Expect: 100-continue" before a larger body, which would wait for a server that does not answer it.
    std::vector<std::string> lines{"Content-Type: application/json", "Expect:"};
    for (const auto& [name, value] : request.Headers) {
        // A header without a value is not sent, as before.
        if (value.find_first_not_of(" \t") != std::string::npos)
            lines.push_back(Nalvo::Format("{0}: {1}", name, value));
    }
    return ListOf(lines);
}

/// A transfer's handles, kept from one request to the next: libcurl keeps open connections, their TLS sessions and
/// the names it looked up in the multi handle, so the next request to the same server can go out at once.
struct Channel {
    Owned<CURLM, curl_multi_cleanup> Multi{curl_multi_init()};
    Owned<CURL, curl_easy_cleanup> Transfer{curl_easy_init()};
};

/// The channels that no request uses at the moment. Requests run on threads of their own, a few at once.
class Channels {
public:
    std::unique_ptr<Channel> Take() {
        {
            const std::scoped_lock lock(m_mutex);
            if (!m_idle.empty()) {
                std::unique_ptr<Channel> channel = std::move(m_idle.back());
                m_idle.pop_back();
                return channel;
            }
        }
        auto channel = std::make_unique<Channel>();
        return channel->Multi && channel->Transfer ? std::move(channel) : nullptr;
    }

    void Give(std::unique_ptr<Channel> channel, int generation) {
        constexpr std::size_t MostKept = 4;
        curl_easy_reset(channel->Transfer.get());
        const std::scoped_lock lock(m_mutex);
        if (generation == m_generation && m_idle.size() < MostKept) m_idle.push_back(std::move(channel));
    }

    std::vector<std::string> Pins(int& generation) const {
        const std::scoped_lock lock(m_mutex);
        generation = m_generation;
        return m_pins;
    }

    void Pin(std::vector<std::string> pins) {
        const std::scoped_lock lock(m_mutex);
        m_pins = std::move(pins);
        m_idle.clear();
        ++m_generation;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::unique_ptr<Channel>> m_idle;
    std::vector<std::string> m_pins;
    int m_generation = 0;  ///< of the pins, which the channels' caches of names hold
};

Channels& KeptChannels() {
    static Channels channels;
    return channels;
}

/// What libcurl reads and writes during one transfer, kept alive for as long as it does.
struct Exchange {
    Url Where;
    Owned<curl_slist, curl_slist_free_all> Headers;
    Owned<curl_slist, curl_slist_free_all> Pins;
    Received Answer;
    std::array<char, CURL_ERROR_SIZE> Details{};  ///< what libcurl says of a failure beyond its code
};

void Configure(CURL* transfer, const Request& request, Exchange& exchange) {
    curl_easy_setopt(transfer, CURLOPT_CURLU, exchange.Where.get());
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
    curl_easy_setopt(transfer, CURLOPT_RESOLVE, exchange.Pins.get());
    // One limit for the whole transfer, from the name's lookup to the last byte; libcurl gives each address that it
    // tries a part of what is left, and tries IPv4 and IPv6 side by side. It counts whole milliseconds and can end up
    // to one of them early.
    curl_easy_setopt(transfer, CURLOPT_TIMEOUT_MS, static_cast<long>(request.TimeLimit.count()) + 1);
    curl_easy_setopt(transfer, CURLOPT_NOSIGNAL, 1L);
    // A lookup that the name servers do not answer is left to end by itself, so that giving up never waits for it.
    curl_easy_setopt(transfer, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(transfer, CURLOPT_ERRORBUFFER, exchange.Details.data());

    Received& received = exchange.Answer;
    curl_easy_setopt(transfer, CURLOPT_WRITEFUNCTION, &AppendToBody);
    curl_easy_setopt(transfer, CURLOPT_WRITEDATA, &received);
    curl_easy_setopt(transfer, CURLOPT_HEADERFUNCTION, &CountHead);
    curl_easy_setopt(transfer, CURLOPT_HEADERDATA, &received);
    curl_easy_setopt(transfer, CURLOPT_OPENSOCKETFUNCTION, &OpenSocket);
    curl_easy_setopt(transfer, CURLOPT_OPENSOCKETDATA, &received);

    // OpenSSL's own list of trusted authorities, set in the context, in place of the one libcurl was built with.
    curl_easy_setopt(transfer, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(transfer, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(transfer, CURLOPT_CAINFO, nullptr);
    curl_easy_setopt(transfer, CURLOPT_CAPATH, nullptr);
    curl_easy_setopt(transfer, CURLOPT_PROXY_CAINFO, nullptr);
    curl_easy_setopt(transfer, CURLOPT_PROXY_CAPATH, nullptr);
    curl_easy_setopt(transfer, CURLOPT_SSL_CTX_FUNCTION, &SecureContext);

    // libcurl reads the proxy from the environment (https_proxy, all_proxy, no_proxy and their upper-case forms), and
    // speaks to it in HTTP, over TLS or as SOCKS, as its address says. This machine is never reached through one.
    if (IsThisMachine(exchange.Where)) curl_easy_setopt(transfer, CURLOPT_PROXY, "");
}

/// Drives one transfer to its end, or until it is asked to stop. It goes through a multi handle because only that can
/// be woken from another thread.
CURLcode Perform(const Channel& channel, const std::stop_token& stop) {
    CURLM* const multi = channel.Multi.get();
    if (curl_multi_add_handle(multi, channel.Transfer.get()) != CURLM_OK) return CURLE_FAILED_INIT;
    const Engine::ScopeExit remove([&] { curl_multi_remove_handle(multi, channel.Transfer.get()); });
    const std::stop_callback wake(stop, [multi] { curl_multi_wakeup(multi); });

    constexpr int LongestSleepMilliseconds = 1000;
    int running = 0;
    while (!stop.stop_requested() && curl_multi_perform(multi, &running) == CURLM_OK) {
        int left = 0;
        while (const CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg == CURLMSG_DONE) return message->data.result;
        }
        curl_multi_poll(multi, nullptr, 0, LongestSleepMilliseconds, nullptr);
    }
    return CURLE_ABORTED_BY_CALLBACK;
}

/// libcurl names a proxy that it cannot use as the environment gives it, with its user and password: here
/// "scheme://user:password@host" loses all but its scheme and host.
std::string WithoutUserInfo(std::string text) {
    for (std::size_t scheme = text.find("://"); scheme != std::string::npos; scheme = text.find("://", scheme + 3)) {
        const std::size_t start = scheme + 3;
        const std::size_t end = std::min(text.find_first_of("/?#'\" ", start), text.size());
        const std::size_t at = text.find_last_of('@', end - 1);
        if (at != std::string::npos && at >= start) text.erase(start, at + 1 - start);
    }
    return text;
}

/// libcurl's words for the failure, and what its error buffer adds to them, in printable characters only.
std::string Describe(CURLcode result, const char* details) {
    std::string failure = curl_easy_strerror(result);
    std::string more;
    for (const char* letter = details; *letter && more.size() < CURL_ERROR_SIZE; ++letter) {
        if (*letter >= ' ' && *letter <= '~') more += *letter;
    }
    more = WithoutUserInfo(std::move(more));
    if (!more.empty() && more != failure) failure += " (" + more + ")";
    return failure;
}

Response Finish(CURLcode result, CURL* transfer, Exchange& exchange) {
    const Received& received = exchange.Answer;
    if (received.Refusal) return {.Failure = received.Refusal};
    // libcurl runs out of room for a line of a head, or for the trailers, only when they are longer than it allows.
    if (result == CURLE_OUT_OF_MEMORY) return {.Failure = Failures::HeadTooLong};
    if (result == CURLE_RECV_ERROR &&
        std::string_view(exchange.Details.data()).starts_with("Out of memory in chunked")) {
        return {.Failure = Failures::TrailersTooLong};
    }
    if (result == CURLE_COULDNT_CONNECT && received.HasRefusedAnAddress) return {.Failure = Failures::NotThisMachine};
    if (result == CURLE_OPERATION_TIMEDOUT || result == CURLE_WRITE_ERROR)
        return {.Failure = curl_easy_strerror(result)};
    if (result != CURLE_OK) return {.Failure = Describe(result, exchange.Details.data())};

    long status = 0;
    curl_easy_getinfo(transfer, CURLINFO_RESPONSE_CODE, &status);
    return {.Status = static_cast<int>(status), .Body = std::move(exchange.Answer.Body)};
}

/// Reads the members at the top of a JSON object, and keeps the last text of one name, as a reader that builds the
/// whole object would; nothing else is kept.
class MemberReader final : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit MemberReader(std::string_view name) : m_name(name) {}

    std::string Value() const { return m_isObject ? m_value.value_or("") : ""; }

    bool null() override { return Other(); }
    bool boolean(bool) override { return Other(); }
    bool number_integer(number_integer_t) override { return Other(); }
    bool number_unsigned(number_unsigned_t) override { return Other(); }
    bool number_float(number_float_t, const string_t&) override { return Other(); }
    bool binary(binary_t&) override { return Other(); }
    bool string(string_t& text) override {
        if (m_depth == 1 && m_isNamed) m_value = std::move(text);
        return m_depth > 0 || Other();
    }
    bool key(string_t& name) override {
        if (m_depth == 1) m_isNamed = name == m_name;
        return true;
    }
    bool start_object(std::size_t) override {
        if (m_depth == 0) m_isObject = true;
        return Open();
    }
    bool start_array(std::size_t) override { return m_depth == 0 ? Other() : Open(); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        m_isObject = false;
        return false;
    }

private:
    /// A value that is no text: at the top, the body is no object; as the named member, it stands in for the text.
    bool Other() {
        if (m_depth == 0) m_isObject = false;
        if (m_depth == 1 && m_isNamed) m_value.reset();
        return m_depth > 0;
    }
    bool Open() {
        if (m_depth == 1 && m_isNamed) m_value.reset();
        ++m_depth;
        return true;
    }
    bool Close() {
        --m_depth;
        return true;
    }

    std::string_view m_name;
    int m_depth = 0;
    bool m_isObject = false;
    bool m_isNamed = false;
    std::optional<std::string> m_value;
};

}  // namespace

bool Response::IsOk() const {
    return Status == Protocol::Ok;
}

std::string Response::Field(std::string_view name) const {
    MemberReader reader(name);
    if (!nlohmann::json::sax_parse(Body, &reader)) return {};
    return reader.Value();
}

void Initialize() {
    static const CURLcode Status = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (Status != CURLE_OK) throw std::runtime_error(curl_easy_strerror(Status));
    // A write to a connection that the server has closed must fail as an error, not end the game. libcurl leaves
    // the signal alone when it is told not to touch signals, as it must be on threads of its own.
    std::signal(SIGPIPE, SIG_IGN);
}

bool IsSecureAddress(const std::string& url) {
    const Url parsed = Parse(url);
    return parsed && (PartOf(parsed, CURLUPART_SCHEME) == "https" || IsThisMachine(parsed));
}

Response Send(const Request& request, const std::stop_token& stop) {
    if (!IsSecureAddress(request.Url)) return {.Failure = Failures::NotSecure};
    if (std::ranges::any_of(request.Headers, HasLineBreak)) return {.Failure = Failures::LineBreak};
    std::unique_ptr<Channel> channel = KeptChannels().Take();
    if (!channel) return {.Failure = curl_easy_strerror(CURLE_FAILED_INIT)};

    int generation = 0;
    Exchange exchange{
        .Where = Parse(request.Url), .Headers = ListHeaders(request), .Pins = ListOf(KeptChannels().Pins(generation))};
    exchange.Answer.Transfer = channel->Transfer.get();
    exchange.Answer.IsForThisMachineOnly = PartOf(exchange.Where, CURLUPART_SCHEME) == "http";
    Configure(channel->Transfer.get(), request, exchange);

    const CURLcode result = Perform(*channel, stop);
    Response response = stop.stop_requested() ? Response{.Failure = Failures::Stopped}
                                              : Finish(result, channel->Transfer.get(), exchange);
    KeptChannels().Give(std::move(channel), generation);
    return response;
}

Task<Response> SendAsync(Request request, CancellationToken token) {
    auto send = [request = std::move(request)](const std::stop_token& stop) { return Send(request, stop); };
    return Engine::RunInBackground(std::move(send), std::move(token));
}

void PinAddresses(std::vector<std::string> pins) {
    KeptChannels().Pin(std::move(pins));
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
