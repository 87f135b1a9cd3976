#pragma once

#include <chrono>
#include <stop_token>
#include <string>
#include <string_view>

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
    Parameters Fields;    ///< the text members of a body that is a JSON object
    std::string Failure;  ///< why no answer came; fit for the log

    bool IsOk() const;

    /// Empty when the body has no such text member.
    std::string Field(std::string_view name) const;
};

/// Call this on the main thread before the first request.
void Initialize();

/// Whether secrets may be sent there: an https address, or an http address of this machine.
bool IsSecureAddress(const std::string& url);

/// Blocks until the answer comes, the time limit passes, or it is asked to stop. Redirects are not followed.
Response Send(const Request& request, const std::stop_token& stop = {});

/// Sends from a thread, because setting up TLS alone can take longer than a frame.
Task<Response> SendAsync(Request request, CancellationToken token);

std::string UrlEncode(std::string_view text);

/// A JSON object of texts, in their order.
std::string ToJson(const Parameters& fields);

}  // namespace Nimbrel::Http
