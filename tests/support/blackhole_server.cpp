#include "support/blackhole_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace mirava {
namespace {

sockaddr_in loopback(quint16 port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

} // namespace

BlackholeServer::BlackholeServer() {
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof(address);
    if (m_listener < 0 ||
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(m_listener, 0) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        closeSockets();
        throw std::runtime_error("blackhole: cannot listen on 127.0.0.1");
    }
    m_port = ntohs(address.sin_port);

    // With backlog 0 the kernel still queues one completed connection; take
    // that place so that every later SYN is dropped.
    m_queued = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in target = loopback(m_port);
    if (m_queued < 0 ||
        ::connect(m_queued, reinterpret_cast<const sockaddr*>(&target), sizeof(target)) != 0) {
        closeSockets();
        throw std::runtime_error("blackhole: cannot fill the listen queue");
    }
}

BlackholeServer::~BlackholeServer() {
    closeSockets();
}

void BlackholeServer::closeSockets() {
    if (m_queued >= 0) {
        ::close(m_queued);
        m_queued = -1;
    }
    if (m_listener >= 0) {
        ::close(m_listener);
        m_listener = -1;
    }
}

} // namespace mirava
