/*
 * Opens a loopback listener and then connects to it from the same object, so that the listener's
 * queue is used up before a test connects. The constructor does all the work in a fixed order:
 * start the socket library, listen, learn the port, fill the queue. Both sockets stay open until
 * the destructor, because closing either would undo the full queue.
 */
#include "support/blackhole_server.h"

#include <stdexcept>

#ifdef Q_OS_WIN
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace mirava {
namespace {

#ifdef Q_OS_WIN
using SocketLength = int;

bool valid(qintptr socket) {
    return SOCKET(socket) != INVALID_SOCKET;
}

void closeSocket(qintptr socket) {
    ::closesocket(SOCKET(socket));
}

// Winsock counts its users; every server takes and gives back one use.
void startSockets() {
    WSADATA data;
    if (::WSAStartup(MAKEWORD(2, 2), &data) != 0)
        throw std::runtime_error("blackhole: cannot start Winsock");
}

void stopSockets() {
    ::WSACleanup();
}
#else
using SocketLength = socklen_t;

bool valid(qintptr socket) {
    return socket >= 0;
}

void closeSocket(qintptr socket) {
    ::close(int(socket));
}

void startSockets() {}

void stopSockets() {}
#endif

qintptr openSocket() {
    return qintptr(::socket(AF_INET, SOCK_STREAM, 0));
}

sockaddr_in loopback(quint16 port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

} // namespace

BlackholeServer::BlackholeServer() {
    startSockets();
    m_listener = openSocket();
    // Port 0 lets the system choose a free port, which getsockname() then writes back into
    // `address`.
    sockaddr_in address = loopback(0);
    SocketLength length = sizeof(address);
    if (!valid(m_listener) ||
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(m_listener, 0) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // A constructor that throws never runs its destructor, so each failure path has to give
        // back the sockets and the library use itself.
        closeSockets();
        stopSockets();
        throw std::runtime_error("blackhole: cannot listen on 127.0.0.1");
    }
    m_port = ntohs(address.sin_port);

    // With backlog 0 the kernel still queues one completed connection; take
    // that place so that every later SYN is dropped.
    m_queued = openSocket();
    // The handshake is completed by the kernel, so connect() can succeed although nothing calls
    // accept().
    const sockaddr_in target = loopback(m_port);
    if (!valid(m_queued) ||
        ::connect(m_queued, reinterpret_cast<const sockaddr*>(&target), sizeof(target)) != 0) {
        closeSockets();
        stopSockets();
        throw std::runtime_error("blackhole: cannot fill the listen queue");
    }
}

BlackholeServer::~BlackholeServer() {
    closeSockets();
    stopSockets();
}

// Handles return to -1, which valid() rejects on either platform, so a half-built or already
// closed pair is handled too.
void BlackholeServer::closeSockets() {
    if (valid(m_queued)) {
        closeSocket(m_queued);
        m_queued = -1;
    }
    if (valid(m_listener)) {
        closeSocket(m_listener);
        m_listener = -1;
    }
}

} // namespace mirava
