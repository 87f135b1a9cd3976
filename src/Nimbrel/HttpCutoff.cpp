#include "Nimbrel/HttpCutoff.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <memory>
#include <optional>

#include <arpa/inet.h>
#include <netdb.h>

namespace Nimbrel::Http {

namespace {

bool IsIpAddress(const std::string& host) {
    std::array<unsigned char, sizeof(in6_addr)> bytes{};
    return inet_pton(AF_INET, host.c_str(), bytes.data()) == 1 || inet_pton(AF_INET6, host.c_str(), bytes.data()) == 1;
}

std::vector<std::string> AddressesOf(const std::string& host) {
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

}  // namespace

Cutoff::Cutoff(const std::stop_token& stop, std::chrono::milliseconds timeLimit)
    : m_timeLimit(timeLimit),
      m_shutAtTheEnd(m_end.get_token(), [this] { ShutAll(); }),
      m_endWhenAsked(stop, [this] { m_end.request_stop(); }),
      m_clock([this, deadline = std::chrono::steady_clock::now() + timeLimit](const std::stop_token& finished) {
          std::mutex mutex;
          std::condition_variable_any never;
          std::unique_lock lock(mutex);
          never.wait_until(lock, finished, deadline, [] { return false; });
          if (finished.stop_requested()) return;
          m_hasTimedOut = true;
          m_end.request_stop();
      }) {}

Cutoff::~Cutoff() {
    // Under the lock, since the clock may be shutting them at this moment.
    const std::scoped_lock lock(m_mutex);
    m_sockets.clear();
}

std::string Cutoff::Failure() const {
    return m_hasTimedOut ? "Timeout was reached" : "The request was stopped";
}

void Cutoff::Watch(int socket) {
    const std::scoped_lock lock(m_mutex);
    m_sockets.emplace_back(socket);
    if (m_end.stop_requested()) m_sockets.back().Shut();
}

void Cutoff::ShutAll() {
    const std::scoped_lock lock(m_mutex);
    for (const Nalvo::Engine::SocketShutter& socket : m_sockets) socket.Shut();
}

std::vector<std::string> LookUp(const std::string& host, const Cutoff& cutoff) {
    if (IsIpAddress(host)) return {host};

    struct Lookup {
        std::mutex Mutex;
        std::condition_variable_any Done;
        std::optional<std::vector<std::string>> Addresses;
    };
    const auto lookup = std::make_shared<Lookup>();
    // Left to end by itself when the transfer ends first; it holds only what it shares with this wait.
    std::thread([lookup, host] {
        std::vector<std::string> addresses = AddressesOf(host);
        const std::scoped_lock lock(lookup->Mutex);
        lookup->Addresses = std::move(addresses);
        lookup->Done.notify_all();
    }).detach();

    std::unique_lock lock(lookup->Mutex);
    lookup->Done.wait(lock, cutoff.Token(), [&] { return lookup->Addresses.has_value(); });
    return lookup->Addresses.value_or(std::vector<std::string>());
}

}  // namespace Nimbrel::Http
