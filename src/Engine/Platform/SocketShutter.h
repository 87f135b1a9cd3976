#pragma once

namespace Nalvo::Engine {

/// Shuts a socket from another thread, which wakes whoever waits on it. It keeps a duplicate of the socket's
/// descriptor, so that it never shuts a number that the owner has closed and that may since name another file.
class SocketShutter {
public:
    explicit SocketShutter(int socket);
    SocketShutter(SocketShutter&& other) noexcept;
    SocketShutter& operator=(SocketShutter&& other) noexcept;
    ~SocketShutter();

    /// Ends both ways of the connection for all who use it; its descriptors stay open until their owners close them.
    void Shut() const;

private:
    int m_duplicate;
};

}  // namespace Nalvo::Engine
