/*
 * Builds a full accept queue on loopback: the constructor listens with a zero backlog and never
 * accepts, then holds its own client sockets open until the destructor closes them.
 */
#include "fakes/silent_tcp_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QThread>

#include <stdexcept>

namespace {
sockaddr_in loopback(quint16 port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}
}  // namespace

SilentTcpServer::SilentTcpServer()
{
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 lets the system pick a free port; getsockname reads back which one.
    sockaddr_in address = loopback(0);
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::listen(listener_, 0) != 0) {
        throw std::runtime_error("the silent server could not listen");
    }
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Connections nobody accepts fill the queue.
    for (int& filler : fillers_) {
        // Non-blocking, so connect returns at once even when the queue has no room left.
        filler = ::socket(AF_INET, SOCK_STREAM, 0);
        ::fcntl(filler, F_SETFL, O_NONBLOCK);
        sockaddr_in target = loopback(port_);
        ::connect(filler, reinterpret_cast<sockaddr*>(&target), sizeof target);
    }
    // Gives the handshakes started above time to settle before a test connects.
    QThread::msleep(50);
}

SilentTcpServer::~SilentTcpServer()
{
    for (int filler : fillers_) {
        if (filler >= 0) ::close(filler);
    }
    if (listener_ >= 0) ::close(listener_);
}
