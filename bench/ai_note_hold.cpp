// The longest the window's event loop is held while an AI note streams into a notes editor from
// a loopback OpenAI-style server: a 20 MB answer in small pieces (stopped at the note's size
// limit) and the longest note the limit lets through, each with the editor's update count.
#include "bench_platform.h"
#include "hold_watch.h"

#include "data/connection.h"
#include "data/local_db.h"
#include "data/repositories/settings.h"
#include "data/transaction.h"
#include "operations/settings/settings_service.h"
#include "pages/forms/ai_note_controller.h"
#include "services/ai/ai_key_store.h"
#include "services/ai/ai_note_request.h"
#include "ui/widgets/rich_text_editor/rich_text_editor_widget.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace {

// Wraps `piece` in the JSON of one streamed chat delta; the blank line closes the event. The piece
// goes in unescaped, so it must hold no quote, backslash or control character. "word " makes an
// event of 51 bytes for 5 characters of text.
QByteArray event_for(const QByteArray& piece)
{
    return "data: {\"choices\":[{\"delta\":{\"content\":\"" + piece + "\"}}]}\n\n";
}

// Answers every request with `body` as an event stream, written as fast as the socket takes it.
class StreamServer : public QTcpServer {
public:
    explicit StreamServer(QByteArray body) : body_(std::move(body)) {}

protected:
    // Runs in the thread the server was moved to, so the sockets made here live there too and
    // their writing takes no time from the window's event loop.
    void incomingConnection(qintptr descriptor) override
    {
        auto* socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
        auto request = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
            request->append(socket->readAll());
            const qsizetype head_end = request->indexOf("\r\n\r\n");
            if (head_end < 0) return;
            const qsizetype length_at = request->toLower().indexOf("content-length:");
            // 15 is the length of "content-length:"; the number runs from there to the end of that
            // line. With the head ending at 300 and a length of 50, the answer waits until 354
            // bytes are in, 4 of them the line ends that close the head.
            const qsizetype length =
                request->mid(length_at + 15, request->indexOf('\r', length_at) - length_at - 15).trimmed().toLongLong();
            if (request->size() < head_end + 4 + length) return;
            request->clear();
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\nConnection: close\r\n\r\n");
            auto sent = std::make_shared<qsizetype>(0);
            // Writes 16 KB at a time while less than 64 KB is queued, so the queue stays under 80
            // KB instead of taking the whole body at once; each bytesWritten calls it again. The
            // last chunk can carry `sent` past the end, hence the >= below.
            const auto more = [this, socket, sent] {
                constexpr qsizetype kChunk = 16 * 1024;
                while (*sent < body_.size() && socket->bytesToWrite() < 4 * kChunk) {
                    socket->write(body_.mid(*sent, kChunk));
                    *sent += kChunk;
                }
                // The answer states no length, so closing is what marks its end, and that waits
                // until the last byte has left the buffer.
                if (*sent >= body_.size() && socket->bytesToWrite() == 0) socket->disconnectFromHost();
            };
            connect(socket, &QTcpSocket::bytesWritten, socket, more);
            more();
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

private:
    QByteArray body_;
};

struct Figures {
    double ms = 0;
    double longest_hold_ms = 0;
    int editor_updates = 0;
    QString outcome;
};

// Streams `body` once into a fresh editor and returns what it cost. `conn` must already hold the
// AI mode, provider and key; the endpoint is written here because each run's server has a port of
// its own.
Figures run_note(Db& conn, const QByteArray& body)
{
    QThread server_thread;
    server_thread.start();
    // Has no parent, as an object with one cannot be moved to another thread; it is deleted by
    // hand below.
    auto* server = new StreamServer(body);
    server->moveToThread(&server_thread);
    quint16 port = 0;
    // Listening has to start in the server's own thread. The blocking call returns once `port` is
    // set, so the endpoint below gets the real number.
    QMetaObject::invokeMethod(
        server,
        [server, &port] {
            server->listen(QHostAddress::LocalHost);
            port = server->serverPort();
        },
        Qt::BlockingQueuedConnection);
    {
        Transaction endpoint(conn);
        set_setting(endpoint, QStringLiteral("ai_custom_endpoint"), QStringLiteral("http://127.0.0.1:%1/v1").arg(port));
        endpoint.complete();
    }

    SettingsService settings(conn);
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    auto* notes = new RichTextEditorWidget({}, nullptr, 180);
    layout->addWidget(notes);
    auto* status = new QLabel;
    auto* button = new QPushButton(QStringLiteral(" AI Note"));
    notes->toolbar_layout->addWidget(status);
    notes->toolbar_layout->addWidget(button);
    const AiNoteInputs inputs{{QStringLiteral("42"), QStringLiteral("Female")},
                              {{QStringLiteral("CBC"), QStringLiteral("Haemoglobin"), QStringLiteral("7.1"),
                                QStringLiteral("g/dL"), QStringLiteral("12-16")}}};
    auto* controller = new AiNoteController(settings, {&host, notes, button, status, QStringLiteral("AI Note Error")},
                                            [inputs] { return inputs; });
    host.resize(800, 500);
    host.show();

    Figures figures;
    QObject::connect(notes->_editor->document(), &QTextDocument::contentsChange,
                     [&figures] { ++figures.editor_updates; });
    // The failure's box is read and closed as soon as it opens.
    QTimer closer;
    // The timer keeps ticking inside the event loop of a modal box, which would otherwise stay
    // open with nobody to close it.
    QObject::connect(&closer, &QTimer::timeout, [&figures] {
        if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            for (QLabel* label : box->findChildren<QLabel*>()) {
                if (label->text().startsWith(QStringLiteral("Error"))) figures.outcome = label->text();
            }
            box->accept();
        }
    });
    closer.start(5);
    figures.editor_updates = 0;
    QElapsedTimer elapsed;
    elapsed.start();
    // Made after the window is shown, so that building it is not measured.
    HoldWatch watch;
    controller->_generate_ai_note();
    while (controller->is_generating()) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    figures.ms = static_cast<double>(elapsed.elapsed());
    figures.longest_hold_ms = watch.longest_ms();
    // The text of an error box takes precedence over the status label.
    if (figures.outcome.isEmpty()) figures.outcome = status->text().contains(QStringLiteral("Generated"))
                                                         ? QStringLiteral("note written")
                                                         : status->text();
    // Deleted in its own thread while that thread's event loop still runs; after quit() this
    // blocking call would have nothing to answer it.
    QMetaObject::invokeMethod(server, [server] { delete server; }, Qt::BlockingQueuedConnection);
    server_thread.quit();
    server_thread.wait();
    return figures;
}

}  // namespace

int main(int argc, char** argv)
{
    choose_bench_platform();
    QApplication app(argc, argv);
    QTemporaryDir folder;
    LocalDatabase database(folder.filePath(QStringLiteral("bench.db")));
    Db& conn = database.get_connection();
    {
        Transaction seed(conn);
        set_setting(seed, QStringLiteral("ai_mode"), QStringLiteral("custom"));
        set_setting(seed, QStringLiteral("ai_custom_provider"), QStringLiteral("openai"));
        store_ai_api_key(seed, QStringLiteral("sk-bench-key"));
        seed.complete();
    }

    // The size counts whole events: at 51 bytes each this makes 411,207 of them, about 2 million
    // characters of text. No [DONE] closes it.
    QByteArray huge;
    while (huge.size() < 20 * 1024 * 1024) huge += event_for("word ");
    QByteArray longest;
    // Adds pieces while the total stays within the limit: a limit of 12 would give two pieces, 10
    // characters.
    for (qsizetype text = 0; text + 5 <= kNoteTextLimit; text += 5) longest += event_for("word ");
    longest += "data: [DONE]\n\n";

    QTextStream out(stdout);
    for (const auto& [name, body] : {std::pair{QStringLiteral("20 MB answer in 5-character pieces"), huge},
                                     std::pair{QStringLiteral("longest note the limit allows"), longest}}) {
        const Figures figures = run_note(conn, body);
        out << name << ": " << figures.outcome << " after " << figures.ms << " ms; longest hold of the window "
            << QString::number(figures.longest_hold_ms, 'f', 1) << " ms; " << figures.editor_updates
            << " editor updates\n";
        out.flush();
    }
    return 0;
}
