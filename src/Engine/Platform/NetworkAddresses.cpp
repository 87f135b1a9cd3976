/*
 * Classifies socket addresses as loopback or not, and opens sockets through the system call.
 */
#include "Engine/Platform/NetworkAddresses.h"

#include <cstring>

#include <netinet/in.h>
#include <sys/socket.h>

namespace Nalvo::Engine::NetworkAddresses {

bool IsLoopback(const sockaddr& address) {
    constexpr unsigned char LoopbackNetwork = 127;
    constexpr int MappedIpv4Start = 12;
    if (address.sa_family == AF_INET) {
        sockaddr_in ipv4{};
        // Copied rather than cast, which would break the aliasing rules; the storage behind
        // `address` must hold the whole structure of its family.
        std::memcpy(&ipv4, &address, sizeof ipv4);
        return (ntohl(ipv4.sin_addr.s_addr) >> 24) == LoopbackNetwork;
    }
    if (address.sa_family == AF_INET6) {
        sockaddr_in6 ipv6{};
        std::memcpy(&ipv6, &address, sizeof ipv6);
        return IN6_IS_ADDR_LOOPBACK(&ipv6.sin6_addr) ||
               (IN6_IS_ADDR_V4MAPPED(&ipv6.sin6_addr) && ipv6.sin6_addr.s6_addr[MappedIpv4Start] == LoopbackNetwork);
    }
    return false;
}

int OpenSocket(int family, int type, int protocol) {
    return socket(family, type, protocol);
}

}  // namespace Nalvo::Engine::NetworkAddresses
