#pragma once

#include <optional>
#include <string>
#include <vector>

/// IP addresses and the names of hosts, as the system knows them.
namespace Nalvo::Engine::NetworkAddresses {

/// The bytes of an IPv4 address (4) or an IPv6 address (16) written as text; none when the text is no such address.
std::optional<std::vector<unsigned char>> BytesOf(const std::string& text);

/// Whether the text is an IP address of this machine's loopback network: 127.0.0.0/8, ::1, or the IPv6 form of the
/// first.
bool IsLoopback(const std::string& text);

/// The IPv4 and IPv6 addresses of a host name, as texts, each once, in the order that the system prefers them; empty
/// when it has none. It blocks for as long as the name servers take, which can be many seconds.
std::vector<std::string> LookUp(const std::string& host);

}  // namespace Nalvo::Engine::NetworkAddresses
