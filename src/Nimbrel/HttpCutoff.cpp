/*
 * Merges a time limit and a caller's wish to stop into one token, and looks up host names without
 * waiting past it. The clock's thread and the stop callback both stop `m_end`. `LookUp` waits on
 * that token while a detached thread asks the name servers.
 */
#include "Nimbrel/HttpCutoff.h"

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

#include "Engine/Platform/NetworkAddresses.h"

namespace Nimbrel::Http {

namespace NetworkAddresses = Nalvo::Engine::NetworkAddresses;

// `m_clock` is declared last, so it starts once the other members exist and is stopped and joined
// before they go.
Cutoff::Cutoff(const std::stop_token& stop, std::chrono::milliseconds timeLimit)
    : m_deadline(std::chrono::steady_clock::now() + timeLimit),
      m_endWhenAsked(stop, [this] { m_end.request_stop(); }),
      m_clock([this](const std::stop_token& finished) {
          std::mutex mutex;
          std::condition_variable_any never;
          std::unique_lock lock(mutex);
          never.wait_until(lock, finished, m_deadline, [] { return false; });
          if (finished.stop_requested()) return;
          // Set before the stop, so that whoever wakes on the token finds the right reason in
          // `Failure`.
          m_hasTimedOut = true;
          m_end.request_stop();
      }) {}

std::chrono::milliseconds Cutoff::TimeLeft() const {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(m_deadline - std::chrono::steady_clock::now());
    return std::max(left, std::chrono::milliseconds(1));
}

std::string Cutoff::Failure() const {
    return m_hasTimedOut ? "Timeout was reached" : "The request was stopped";
}

std::vector<std::string> LookUp(const std::string& host, const Cutoff& cutoff) {
    if (NetworkAddresses::BytesOf(host)) return {host};

    struct Lookup {
        std::mutex Mutex;
        std::condition_variable_any Done;
        std::optional<std::vector<std::string>> Addresses;
    };
    const auto lookup = std::make_shared<Lookup>();
    // Left to end by itself when the transfer ends first; it holds only what it shares with this wait.
    std::thread([lookup, host] {
        std::vector<std::string> addresses = NetworkAddresses::LookUp(host);
        const std::scoped_lock lock(lookup->Mutex);
        lookup->Addresses = std::move(addresses);
        lookup->Done.notify_all();
    }).detach();

    std::unique_lock lock(lookup->Mutex);
    // A stop ends the wait with `Addresses` still unset, and the caller then gets an empty list.
    lookup->Done.wait(lock, cutoff.Token(), [&] { return lookup->Addresses.has_value(); });
    return lookup->Addresses.value_or(std::vector<std::string>());
}

}  // namespace Nimbrel::Http
