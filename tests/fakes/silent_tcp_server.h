#pragma once

#include <QtGlobal>

// A TCP port on 127.0.0.1 that never answers a new connection: it listens with a full accept
// queue, so the system drops every further handshake and a client's connect times out.
class SilentTcpServer {
public:
    SilentTcpServer();
    ~SilentTcpServer();
    SilentTcpServer(const SilentTcpServer&) = delete;
    SilentTcpServer& operator=(const SilentTcpServer&) = delete;

    quint16 port() const { return port_; }

private:
    int listener_ = -1;
    int fillers_[2] = {-1, -1};
    quint16 port_ = 0;
};
