#pragma once

#include <cstddef>

/// The words that the SDK and its servers share. docs/services.md says what each request means.
namespace Nimbrel::Protocol {

constexpr const char* PlayersPath = "/v1/players";
constexpr const char* SessionsPath = "/v1/sessions";
constexpr const char* PlayerPath = "/v1/player";
constexpr const char* EventsPath = "/v1/events";
constexpr const char* ConfigurationPath = "/v1/configuration";
constexpr const char* TermsPath = "/v1/terms";
constexpr const char* ErasurePath = "/v1/erasure";

constexpr const char* PrivacyPage = "/privacyweb/index.html";
constexpr const char* TermsPage = "/privacyweb/terms.html";

constexpr const char* ClientIdHeader = "X-Client-Id";
constexpr const char* ClientSecretHeader = "X-Client-Secret";

constexpr const char* UnknownCredential = "unknown-credential";

/// The longest values that the SDK keeps from a server, far above what real services hand out; an answer with a longer
/// one makes no sense. An identifier is a few dozen bytes, a token or credential at most a few thousand.
constexpr std::size_t LongestIdentifier = 256;
constexpr std::size_t LongestToken = 8 << 10;

/// In the query of an erasure's `DELETE`: cancel a scheduled erasure, and never forget a player who has been erased.
constexpr const char* OnlyIfScheduled = "onlyIfScheduled=true";

enum Status {
    Ok = 200,
    BadRequest = 400,
    Unauthorized = 401,
    Forbidden = 403,
    PayloadTooLarge = 413,
    TooManyRequests = 429,
    ServerError = 500
};

}  // namespace Nimbrel::Protocol
