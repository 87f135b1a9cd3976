/*
 * Keeps its own descriptor of a socket, with -1 for none, so that a failed dup leaves Shut and the
 * destructor nothing to do.
 */
#include "Engine/Platform/SocketShutter.h"

#include <utility>

#include <sys/socket.h>
#include <unistd.h>

namespace Nalvo::Engine {

SocketShutter::SocketShutter(int socket) : m_duplicate(dup(socket)) {}

SocketShutter::SocketShutter(SocketShutter&& other) noexcept : m_duplicate(std::exchange(other.m_duplicate, -1)) {}

SocketShutter& SocketShutter::operator=(SocketShutter&& other) noexcept {
    // The descriptor held until now passes to `other`, whose destructor closes it.
    std::swap(m_duplicate, other.m_duplicate);
    return *this;
}

SocketShutter::~SocketShutter() {
    if (m_duplicate >= 0) close(m_duplicate);
}

void SocketShutter::Shut() const {
    if (m_duplicate >= 0) shutdown(m_duplicate, SHUT_RDWR);
}

}  // namespace Nalvo::Engine
