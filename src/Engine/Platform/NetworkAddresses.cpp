#include "Engine/Platform/NetworkAddresses.h"

#include <algorithm>
#include <array>

#include <arpa/inet.h>
#include <netdb.h>

namespace Nalvo::Engine::NetworkAddresses {

std::optional<std::vector<unsigned char>> BytesOf(const std::string& text) {
    std::array<unsigned char, sizeof(in6_addr)> bytes{};
    if (inet_pton(AF_INET, text.c_str(), bytes.data()) == 1) {
        return std::vector(bytes.begin(), bytes.begin() + sizeof(in_addr));
    }
    if (inet_pton(AF_INET6, text.c_str(), bytes.data()) == 1) return std::vector(bytes.begin(), bytes.end());
    return {};
}

bool IsLoopback(const std::string& text) {
    constexpr unsigned char LoopbackNetwork = 127;
    const std::optional<std::vector<unsigned char>> bytes = BytesOf(text);
    if (!bytes) return false;
    if (bytes->size() == sizeof(in_addr)) return bytes->front() == LoopbackNetwork;
    in6_addr address{};
    std::ranges::copy(*bytes, address.s6_addr);
    return IN6_IS_ADDR_LOOPBACK(&address) || (IN6_IS_ADDR_V4MAPPED(&address) && address.s6_addr[12] == LoopbackNetwork);
}

std::vector<std::string> LookUp(const std::string& host) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0) return {};

    std::vector<std::string> addresses;
    for (const addrinfo* entry = found; entry; entry = entry->ai_next) {
        std::array<char, INET6_ADDRSTRLEN> text{};
        const void* const bytes =
            entry->ai_family == AF_INET6
                ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in6*>(entry->ai_addr)->sin6_addr)
                : static_cast<const void*>(&reinterpret_cast<const sockaddr_in*>(entry->ai_addr)->sin_addr);
        if ((entry->ai_family == AF_INET || entry->ai_family == AF_INET6) &&
            inet_ntop(entry->ai_family, bytes, text.data(), text.size())) {
            std::string address(text.data());
            if (std::ranges::find(addresses, address) == addresses.end()) addresses.push_back(std::move(address));
        }
    }
    freeaddrinfo(found);
    return addresses;
}

}  // namespace Nalvo::Engine::NetworkAddresses
