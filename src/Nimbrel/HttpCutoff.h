#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Platform/SocketShutter.h"

namespace Nimbrel::Http {

/// Ends one transfer, connection to last byte, at its time limit or as soon as it is asked to stop, whatever it is
/// waiting for. It shuts the sockets that it is given, which wakes any wait on them, and its token ends the waits that
/// are not on a socket.
class Cutoff {
public:
    Cutoff(const std::stop_token& stop, std::chrono::milliseconds timeLimit);
    Cutoff(const Cutoff&) = delete;
    Cutoff& operator=(const Cutoff&) = delete;
    ~Cutoff();

    /// Stops when the transfer is to end.
    std::stop_token Token() const { return m_end.get_token(); }

    std::chrono::milliseconds TimeLimit() const { return m_timeLimit; }

    /// Why the transfer ended early, in the words that the log has always had for it.
    std::string Failure() const;

    /// Shuts this socket when the transfer ends. It may be called from any thread, before or after the end.
    void Watch(int socket);

private:
    void ShutAll();

    std::chrono::milliseconds m_timeLimit;
    std::stop_source m_end;
    std::atomic<bool> m_hasTimedOut = false;
    std::mutex m_mutex;
    std::vector<Nalvo::Engine::SocketShutter> m_sockets;
    std::stop_callback<std::function<void()>> m_shutAtTheEnd;
    std::stop_callback<std::function<void()>> m_endWhenAsked;
    std::jthread m_clock;
};

/// The addresses of a host, looked up on a thread of its own: a name server that does not answer can hold a lookup for
/// many seconds, and the transfer does not wait for it past its end. Empty when there are none or when the transfer
/// ended first. An IP address is its own and needs no lookup.
std::vector<std::string> LookUp(const std::string& host, const Cutoff& cutoff);

}  // namespace Nimbrel::Http
