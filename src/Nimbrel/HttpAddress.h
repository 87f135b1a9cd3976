#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace Nimbrel::Http {

/// An address of the form scheme://[user[:password]@]host[:port][/path][?query][#fragment], taken apart.
struct Address {
    std::string Scheme;  ///< in lower case
    std::string User;    ///< percent-decoded, like the password
    std::string Password;
    std::string Host;    ///< as written; an IPv6 address without its brackets
    int Port = 0;        ///< 0 when the address names none
    std::string Target;  ///< the path and the query, "/" at least; the fragment is never sent

    /// Empty when the address is malformed: no scheme or host, a bad port, or a space or control character anywhere.
    static std::optional<Address> Parse(std::string_view url);

    bool IsIpv6() const { return Host.find(':') != std::string::npos; }

    /// Only these three names count, so that an address that merely starts like one is not taken for this machine.
    bool IsLoopback() const;

    /// The port, or the scheme's own when the address names none.
    int PortOrDefault() const;
};

/// A proxy for an address, as the environment names it.
struct Proxy {
    std::string Variable;  ///< the environment variable that named it
    Address Where;
};

/// Why the environment's proxy cannot be used; fit for the log, as it never holds the proxy's password.
struct UnusableProxy {
    std::string Failure;
};

/// The proxy that the environment names for an address, read as the usual variables are read on this system: the
/// lower-case `<scheme>_proxy`, then for every scheme but http its upper-case form, then `all_proxy` and `ALL_PROXY`;
/// none for a host that `no_proxy` (or `NO_PROXY`) exempts, and never one for this machine. Only a proxy spoken to in
/// plain HTTP can be used. Its port is 1080 when it names none.
std::variant<std::monostate, Proxy, UnusableProxy> ProxyFor(const Address& address);

/// Whether a comma- or space-separated list in the manner of `no_proxy` exempts a host: "*" exempts all, a name
/// exempts itself and the names below it, an IP address itself, and an address with a prefix length its network.
bool IsExempt(std::string_view host, std::string_view exemptions);

}  // namespace Nimbrel::Http
