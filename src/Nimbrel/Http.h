#pragma once

#include <chrono>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "Nimbrel/Types.h"

namespace Nimbrel::Http {

struct Request {
    std::string Method;
    std::string Url;
    Parameters Headers;
    std::string Body;
    std::chrono::milliseconds TimeLimit = 5s;
};

struct Response {
    int Status = 0;  ///< 0 when no answer came
    std::string Body;
    std::string Failure;  ///< why no answer came; fit for the log

    bool IsOk() const;

    /// The text member of that name in a body that is a JSON object; the last, when the name comes more than once.
    /// Empty when there is none. It reads the body anew, in time that grows with its length alone.
    std::string Field(std::string_view name) const;
};

/// Call this on the main thread before the first request.
void Initialize();

/// Whether secrets may be sent there: an https address, or an http address of this machine (127.0.0.1, [::1] or
/// localhost), where plain HTTP then connects only to loopback addresses.
bool IsSecureAddress(const std::string& url);

/// Blocks until the answer comes, the time limit passes, or it is asked to stop. Redirects are not followed. libcurl
/// looks up the name, tries its addresses, reads the environment's proxy and keeps connections for the next request.
Response Send(const Request& request, const std::stop_token& stop = {});

/// Sends from a thread, because setting up TLS alone can take longer than a frame.
Task<Response> SendAsync(Request request, CancellationToken token);

/// For tests: names that stand for the addresses given, in place of what the name servers say, each in the form
/// "host:port:address[,address...]" (an IPv6 address in brackets). The connections kept so far are let go.
void PinAddresses(std::vector<std::string> pins);

std::string UrlEncode(std::string_view text);

/// A JSON object of texts, in their order.
std::string ToJson(const Parameters& fields);

}  // namespace Nimbrel::Http
