/*
 * Takes URLs apart and works out, from the process environment, whether a request goes straight to
 * its host or through a proxy. `Address::Parse` checks the text, splits off the user's part and
 * hands what remains to `ReadHostAndPort`. `ProxyFor` asks in turn whether the host is this
 * machine, whether the exemption list covers it and which variable names a proxy, then sends that
 * variable's value back through `Parse`. Nothing is cached, so each call reads the environment
 * again.
 */
#include "Nimbrel/HttpAddress.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <vector>

#include "Engine/Core/Format.h"
#include "Engine/Platform/NetworkAddresses.h"

namespace Nimbrel::Http {

namespace {

namespace NetworkAddresses = Nalvo::Engine::NetworkAddresses;

constexpr int LargestPort = 65535;
constexpr int DefaultProxyPort = 1080;
constexpr int HexadecimalBase = 16;
constexpr int BitsInAByte = 8;

// Compares ASCII ranges by hand instead of calling `std::isalpha`, so the result depends neither
// on the locale nor on the sign of `char`.
bool IsAsciiLetter(char letter) {
    return (letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z');
}

bool IsAsciiDigit(char digit) {
    return digit >= '0' && digit <= '9';
}

char LowerCase(char letter) {
    return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

char UpperCase(char letter) {
    return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
}

std::string LowerCase(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), [](char letter) { return LowerCase(letter); });
    return lower;
}

std::string UpperCase(std::string_view text) {
    std::string upper(text);
    std::ranges::transform(upper, upper.begin(), [](char letter) { return UpperCase(letter); });
    return upper;
}

bool IsSchemeCharacter(char character) {
    return IsAsciiLetter(character) || IsAsciiDigit(character) || character == '+' || character == '-' ||
           character == '.';
}

bool IsHostNameCharacter(char character) {
    return IsAsciiLetter(character) || IsAsciiDigit(character) || character == '-' || character == '.' ||
           character == '_';
}

bool IsSpaceOrControl(char character) {
    // Without the cast, a UTF-8 byte such as 0xC3 would be negative where `char` is signed and
    // would count as a control character.
    return static_cast<unsigned char>(character) <= ' ' || character == '\x7f';
}

int HexadecimalDigit(char digit) {
    if (IsAsciiDigit(digit)) return digit - '0';
    const char lower = LowerCase(digit);
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

/// A % that is not followed by two hexadecimal digits stays as it is.
std::string PercentDecoded(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HexadecimalDigit(text[i + 1]) >= 0 &&
            HexadecimalDigit(text[i + 2]) >= 0) {
            // "%40" gives 4 * 16 + 0 = 64, an @. Output is not scanned again, so "%2540" becomes
            // "%40" and stays so.
            decoded +=
                static_cast<char>(HexadecimalDigit(text[i + 1]) * HexadecimalBase + HexadecimalDigit(text[i + 2]));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

// Gives 0 for empty digits and nothing for a bad number. A written "0" is refused, so 0 can stand
// for "none given". `IsExemptBy` reads prefix lengths with it too.
std::optional<int> PortOf(std::string_view digits) {
    if (digits.empty()) return 0;
    int port = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    // `from_chars` stops at the first character that is no digit, so the check of `end` refuses
    // "80a"; it also accepts a minus sign, which the lower bound catches.
    if (error != std::errc() || end != digits.data() + digits.size() || port < 1 || port > LargestPort) return {};
    return port;
}

/// Fills in the host and the port from `host[:port]` or `[ipv6][:port]`.
bool ReadHostAndPort(std::string_view authority, Address& address) {
    std::string_view port;
    if (authority.starts_with('[')) {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return false;
        address.Host = authority.substr(1, close - 1);
        const std::string_view rest = authority.substr(close + 1);
        if (!rest.empty() && !rest.starts_with(':')) return false;
        if (!rest.empty()) port = rest.substr(1);
        // The colon is required as well, so that an IPv4 address in brackets is refused.
        if (!address.IsIpv6() || !NetworkAddresses::BytesOf(address.Host)) return false;
    } else {
        // Splitting at the first colon refuses an IPv6 address without brackets: "fe80::1" leaves
        // ":1" as the port, which `PortOf` rejects.
        const std::size_t colon = authority.find(':');
        address.Host = authority.substr(0, colon);
        if (colon != std::string_view::npos) port = authority.substr(colon + 1);
        if (!std::ranges::all_of(address.Host, IsHostNameCharacter)) return false;
    }
    const std::optional<int> number = PortOf(port);
    address.Port = number.value_or(0);
    return !address.Host.empty() && number.has_value();
}

std::optional<std::string> Variable(const std::string& name) {
    // The value is copied at once, because a later change to the environment may invalidate the
    // pointer from `getenv`.
    const char* const value = std::getenv(name.c_str());
    return value ? std::optional<std::string>(value) : std::nullopt;
}

struct Setting {
    std::string Name;
    std::string Value;
};

/// The first of these environment variables that is set, even to nothing.
std::optional<Setting> FirstVariable(std::initializer_list<std::string> names) {
    for (const std::string& name : names) {
        // A variable set to nothing ends the search, so an empty `https_proxy` hides
        // `HTTPS_PROXY`, and in `ProxyFor` also `all_proxy`.
        if (std::optional<std::string> value = Variable(name)) return Setting{name, std::move(*value)};
    }
    return {};
}

bool IsInNetwork(const std::vector<unsigned char>& address, const std::vector<unsigned char>& network, int bits) {
    // Differing sizes mean IPv4 against IPv6, which never match. The bound on `bits` keeps the
    // loop inside both vectors.
    if (address.size() != network.size() || bits < 0 || bits > static_cast<int>(address.size()) * BitsInAByte) {
        return false;
    }
    for (int bit = 0; bit < bits; ++bit) {
        const int mask = 1 << (BitsInAByte - 1 - bit % BitsInAByte);
        if ((address[bit / BitsInAByte] & mask) != (network[bit / BitsInAByte] & mask)) return false;
    }
    return true;
}

// A host that is an IP address is compared by its bits, and any other host by the end of its name.
// `hostBytes` decides which, so an address is never matched as text.
bool IsExemptBy(std::string_view host, const std::optional<std::vector<unsigned char>>& hostBytes,
                std::string_view exemption) {
    if (hostBytes) {
        const std::size_t slash = exemption.find('/');
        std::string network(exemption.substr(0, slash));
        if (network.starts_with('[') && network.ends_with(']')) network = network.substr(1, network.size() - 2);
        const std::optional<std::vector<unsigned char>> networkBytes = NetworkAddresses::BytesOf(network);
        if (!networkBytes) return false;
        const int wholeAddress = static_cast<int>(networkBytes->size()) * BitsInAByte;
        // No slash means the whole address. So does an empty length after the slash, which
        // `PortOf` reads as 0; a length that is no number exempts nothing.
        const std::optional<int> bits =
            slash == std::string_view::npos ? std::optional(wholeAddress) : PortOf(exemption.substr(slash + 1));
        return bits && IsInNetwork(*hostBytes, *networkBytes, *bits == 0 ? wholeAddress : *bits);
    }
    if (exemption.starts_with('.')) exemption.remove_prefix(1);
    if (exemption.ends_with('.')) exemption.remove_suffix(1);
    // The size check also keeps the subtraction in the next line from wrapping round.
    if (exemption.empty() || exemption.size() > host.size()) return false;
    const std::string_view tail = host.substr(host.size() - exemption.size());
    const bool isWholeLabel = tail.size() == host.size() || host[host.size() - tail.size() - 1] == '.';
    return isWholeLabel && LowerCase(tail) == LowerCase(exemption);
}

}  // namespace

std::optional<Address> Address::Parse(std::string_view url) {
    if (std::ranges::any_of(url, IsSpaceOrControl)) return {};
    const std::size_t schemeEnd = url.find("://");
    if (schemeEnd == 0 || schemeEnd == std::string_view::npos || !IsAsciiLetter(url.front()) ||
        !std::ranges::all_of(url.substr(0, schemeEnd), IsSchemeCharacter)) {
        return {};
    }

    Address address{.Scheme = LowerCase(url.substr(0, schemeEnd))};
    std::string_view rest = url.substr(schemeEnd + 3);
    rest = rest.substr(0, rest.find('#'));
    const std::size_t authorityEnd = rest.find_first_of("/?");
    std::string_view authority = rest.substr(0, authorityEnd);
    const std::string_view target = authorityEnd == std::string_view::npos ? "" : rest.substr(authorityEnd);

    // The last @ ends the user's part, so that in http://127.0.0.1@example.org the host is example.org.
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
        const std::string_view user = authority.substr(0, at);
        // The split comes before decoding, so "a%3Ab:c" gives the user "a:b" and the password "c".
        // Later colons belong to the password.
        const std::size_t colon = user.find(':');
        address.User = PercentDecoded(user.substr(0, colon));
        if (colon != std::string_view::npos) address.Password = PercentDecoded(user.substr(colon + 1));
        authority.remove_prefix(at + 1);
    }
    if (!ReadHostAndPort(authority, address)) return {};
    address.Target = target.starts_with('/') ? std::string(target) : "/" + std::string(target);
    return address;
}

bool Address::IsLoopback() const {
    return Host == "127.0.0.1" || Host == "::1" || Host == "localhost";
}

// Gives 0 for a scheme other than http and https when the address names no port.
int Address::PortOrDefault() const {
    constexpr int HttpPort = 80;
    constexpr int HttpsPort = 443;
    if (Port != 0) return Port;
    return Scheme == "https" ? HttpsPort : Scheme == "http" ? HttpPort : 0;
}

bool IsExempt(std::string_view host, std::string_view exemptions) {
    // The star counts when it is the whole list; inside a longer list it is compared like a name.
    if (exemptions == "*") return true;
    if (host.ends_with('.')) host.remove_suffix(1);
    const std::optional<std::vector<unsigned char>> hostBytes = NetworkAddresses::BytesOf(std::string(host));
    for (std::size_t start = 0; start < exemptions.size();) {
        // At the last entry `find_first_of` gives `npos`, which `min` turns into the list's size,
        // and `start` then passes the end. In "a, b" the empty piece between comma and space is
        // skipped.
        const std::size_t end = std::min(exemptions.find_first_of(", \t", start), exemptions.size());
        const std::string_view exemption = exemptions.substr(start, end - start);
        if (!exemption.empty() && IsExemptBy(host, hostBytes, exemption)) return true;
        start = end + 1;
    }
    return false;
}

// An empty result means a direct connection. This machine is ruled out before any variable is
// read, so no setting can send such a request to a proxy.
std::variant<std::monostate, Proxy, UnusableProxy> ProxyFor(const Address& address) {
    if (address.IsLoopback()) return {};
    if (const std::optional<Setting> exemptions = FirstVariable({"no_proxy", "NO_PROXY"})) {
        if (IsExempt(address.Host, exemptions->Value)) return {};
    }

    // The upper-case HTTP_PROXY is left alone: a web server's scripts find a request's Proxy header under that name.
    const std::string own = address.Scheme + "_proxy";
    const std::string upper = address.Scheme == "http" ? own : UpperCase(own);
    std::optional<Setting> setting = FirstVariable({own, upper});
    if (!setting) setting = FirstVariable({"all_proxy", "ALL_PROXY"});
    if (!setting || setting->Value.empty()) return {};

    const bool hasScheme = setting->Value.find("://") != std::string::npos;
    // A value such as "proxy:3128" has no scheme, which `Parse` demands, so it is read as an http
    // address.
    std::optional<Address> where = Address::Parse(hasScheme ? setting->Value : "http://" + setting->Value);
    if (!where) return UnusableProxy{Nalvo::Format("the proxy in {0} is not a valid address", setting->Name)};
    if (where->Scheme != "http") {
        return UnusableProxy{Nalvo::Format("the proxy in {0} speaks {1}, and only plain HTTP proxies are supported",
                                           setting->Name, where->Scheme)};
    }
    // Must be set here, as `PortOrDefault` would otherwise give 80 for an http proxy.
    if (where->Port == 0) where->Port = DefaultProxyPort;
    return Proxy{setting->Name, std::move(*where)};
}

}  // namespace Nimbrel::Http
