#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

namespace Nimbrel::Http {

/// Ends one transfer, connection to last byte, at its time limit or as soon as it is asked to stop, whatever it is
/// waiting for: its token stops, and whoever waits on the transfer wakes on it.
class Cutoff {
public:
    Cutoff(const std::stop_token& stop, std::chrono::milliseconds timeLimit);
    Cutoff(const Cutoff&) = delete;
    Cutoff& operator=(const Cutoff&) = delete;
    ~Cutoff() = default;

    /// Stops when the transfer is to end.
    std::stop_token Token() const { return m_end.get_token(); }

    /// What is left of the time limit; never less than a millisecond, so that it still reads as a limit.
    std::chrono::milliseconds TimeLeft() const;

    /// Why the transfer ended early, in the words that the log has always had for it.
    std::string Failure() const;

private:
    std::chrono::steady_clock::time_point m_deadline;
    std::stop_source m_end;
    std::atomic<bool> m_hasTimedOut = false;
    std::stop_callback<std::function<void()>> m_endWhenAsked;
    std::jthread m_clock;
};

/// The addresses of a host, looked up on a thread of its own: a name server that does not answer can hold a lookup for
/// many seconds, and the transfer does not wait for it past its end. Empty when there are none or when the transfer
/// ended first. An IP address is its own and needs no lookup.
std::vector<std::string> LookUp(const std::string& host, const Cutoff& cutoff);

}  // namespace Nimbrel::Http
