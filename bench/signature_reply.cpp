// Peak memory of fetching an update signature that a server makes 25 MB long, sent without a
// length: the reading stops at the signature's 4 KiB, so the process grows by little.
#include "services/backend/http_session.h"
#include "services/backend/tls_trust.h"
#include "services/updates/update_download.h"

#include <QCoreApplication>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <cstdio>

namespace {

constexpr qint64 kSentBytes = 25LL * 1024 * 1024;

// The process's peak resident size so far, in MiB ("VmHWM" of /proc/self/status).
double peak_mib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The kernel gives the value in kB: "VmHWM: 20480 kB" yields 20.0. Without such a line the
        // result is -1.
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return -1;
}

// Answers every connection with 25 MB of signature, chunk by chunk, and no Content-Length.
class EndlessSignature : public QTcpServer {
protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto* socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
        connect(socket, &QTcpSocket::readyRead, socket, [socket] {
            socket->readAll();
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n\r\n");
            // The connected lambda is a copy of `more`, so the count is shared for both to advance
            // the same total.
            auto sent = std::make_shared<qint64>(0);
            const QByteArray chunk(64 * 1024, 'x');
            const auto more = [socket, sent, chunk] {
                // At most about 256 KiB waits in the socket; the server shares the measured
                // process, so queueing all 25 MB would itself raise the peak.
                while (*sent < kSentBytes && socket->bytesToWrite() < 4 * chunk.size()) {
                    socket->write(chunk);
                    *sent += chunk.size();
                }
                // Queued bytes are still written before the close, which marks the end of a body
                // sent without a length.
                if (*sent >= kSentBytes) socket->disconnectFromHost();
            };
            connect(socket, &QTcpSocket::bytesWritten, socket, more);
            more();
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QThread server_thread;
    EndlessSignature server;
    // On its own thread the server can answer while the main thread is busy with the fetch.
    server.moveToThread(&server_thread);
    server_thread.start();
    // Listening starts on the server's thread, and the blocking call has the port assigned before
    // `serverPort()` is read below.
    QMetaObject::invokeMethod(
        &server, [&server] { server.listen(QHostAddress::LocalHost); }, Qt::BlockingQueuedConnection);

    // The peak never falls, so it is read right before the fetch; the later reading can only be
    // equal or higher.
    const double before = peak_mib();
    HttpSession session(program_tls_configuration());
    QString error;
    const QUrl address(QStringLiteral("http://127.0.0.1:%1/f/u.exe.sig").arg(server.serverPort()));
    const auto signature = fetch_small_file(
        session, address, [](const QUrl&) { return true; }, nullptr, &error);
    const double after = peak_mib();
    session.shut_down();
    // This needs the server thread's event loop still running, so it comes before `quit()`;
    // afterwards the blocking call would wait forever.
    QMetaObject::invokeMethod(
        &server, [&server] { server.close(); }, Qt::BlockingQueuedConnection);
    server_thread.quit();
    server_thread.wait();

    std::printf("signature of 25 MB sent without a length: %s\n",
                signature ? "taken (wrong)" : qPrintable(QStringLiteral("refused (") + error + QLatin1Char(')')));
    std::printf("peak resident memory: %.1f MiB before the fetch, %.1f MiB after (target: below 64 MiB)\n", before,
                after);
    // Only an accepted signature fails the run; the memory figures are printed and not checked.
    return signature ? 1 : 0;
}
