#pragma once

#include <QtGlobal>

namespace mirava {

// A TCP port on 127.0.0.1 where connecting never completes: the socket
// listens with a backlog of zero and never accepts, and one connection
// already fills the queue, so the kernel drops further SYNs. That is how
// Linux, and wine on it, treat a full queue; Windows itself answers such a
// SYN with a reset, so there the port refuses at once instead.
class BlackholeServer {
public:
    // Throws std::runtime_error if the sockets can't be set up.
    BlackholeServer();
    ~BlackholeServer();
    BlackholeServer(const BlackholeServer&) = delete;
    BlackholeServer& operator=(const BlackholeServer&) = delete;

    quint16 port() const { return m_port; }

private:
    void closeSockets();

    // Socket handles: file descriptors, or Winsock's SOCKET values on Windows.
    qintptr m_listener = -1;
    qintptr m_queued = -1;
    quint16 m_port = 0;
};

} // namespace mirava
