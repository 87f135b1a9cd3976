#pragma once

struct sockaddr;

/// The addresses that connections go to, as the system gives them.
namespace Nalvo::Engine::NetworkAddresses {

/// Whether an IPv4 or IPv6 socket address is of this machine's loopback network: 127.0.0.0/8, ::1, or the IPv6 form of
/// the first. Any other family is not.
bool IsLoopback(const sockaddr& address);

/// A new socket, as the system's `socket` makes it; -1 when it cannot.
int OpenSocket(int family, int type, int protocol);

}  // namespace Nalvo::Engine::NetworkAddresses
