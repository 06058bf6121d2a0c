// The HTTP session on its own: its two time-outs, pieces of a streamed body, calls from many
// threads at once and what happens once it has shut down.
#include "fakes/loopback_http_server.h"
#include "fakes/silent_tcp_server.h"
#include "services/backend/http_session.h"
#include "services/backend/tls_trust.h"

#include <QElapsedTimer>
#include <QtTest>

#include <atomic>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// Each slot builds its own session, so none depends on what another left behind. exchange() blocks
// until the whole reply or a failure is there, while open() reports through callbacks.
class HttpSessionTest : public QObject {
    Q_OBJECT

private slots:
    // The two time-outs are set far apart, 300 ms to connect and 20 s to read, so the outcome
    // tells which one fired: the kind has to be ConnectTimeout and the call has to end in under 10
    // s, well before the read time-out could.
    void a_silent_server_fails_at_the_connect_time_out()
    {
        SilentTcpServer silent;
        HttpSession session(program_tls_configuration());
        HttpCall call;
        call.url = QUrl(QStringLiteral("http://127.0.0.1:%1/api/x/").arg(silent.port()));
        call.connect_timeout_ms = 300;
        call.read_timeout_ms = 20000;
        QElapsedTimer waited;
        waited.start();
        const HttpReply reply = session.exchange(call);
        QVERIFY(reply.failure);
        QCOMPARE(reply.failure->kind, QStringLiteral("ConnectTimeout"));
        QVERIFY(waited.elapsed() < 10000);
    }

    void a_reply_that_stalls_fails_at_the_read_time_out()
    {
        LoopbackHttpServer backend;
        // The reply is status, content type, body pieces, the pause between pieces in milliseconds
        // and whether it is chunked. A 1500 ms pause after the first half of the object outlasts
        // the 400 ms read time-out set below.
        backend.set_reply({200, "application/json", {"{\"a\":", "1}"}, 1500, false});
        HttpSession session(program_tls_configuration());
        HttpCall call;
        call.url = QUrl(backend.base_url("/api/slow/"));
        call.read_timeout_ms = 400;
        const HttpReply stalled = session.exchange(call);
        QVERIFY(stalled.failure);
        QCOMPARE(stalled.failure->kind, QStringLiteral("ReadTimeout"));
        // Slow pieces that each come within the time-out make a whole reply.
        backend.set_reply({200, "application/json", {"{\"a\":", "1}"}, 100, true});
        call.read_timeout_ms = 2000;
        const HttpReply slow = session.exchange(call);
        QVERIFY(!slow.failure);
        QCOMPARE(slow.body, QByteArray("{\"a\":1}"));
    }

    void a_streamed_body_comes_in_pieces_of_the_asked_size()
    {
        LoopbackHttpServer server;
        server.set_reply({200, "text/plain", {QByteArray(300, 'a'), QByteArray(5, 'b')}, 20, false});
        HttpSession session(program_tls_configuration());
        HttpCall call;
        call.url = QUrl(server.base_url("/stream"));
        // With 300 and then 5 bytes sent and pieces capped at 128, at least three calls are
        // needed. The test fixes the cap and the order of the bytes but not where the cuts fall.
        call.piece_bytes = 128;
        std::mutex mutex;
        QList<QByteArray> pieces;
        std::optional<HttpFailure> failure;
        int status = 0;
        std::atomic<bool> ended{false};
        session.open(call, {[&](int, const QByteArray&, const QByteArray& piece) {
                                const std::lock_guard lock(mutex);
                                pieces << piece;
                            },
                            [&](int code, const QByteArray&, const std::optional<HttpFailure>& why) {
                                const std::lock_guard lock(mutex);
                                status = code;
                                failure = why;
                                // Set last and under the lock: once the test sees it and takes the
                                // mutex itself, status and failure are written and the callback
                                // has finished with them.
                                ended = true;
                            }});
        QTRY_VERIFY_WITH_TIMEOUT(ended.load(), 10000);
        const std::lock_guard lock(mutex);
        QVERIFY(!failure);
        QCOMPARE(status, 200);
        QByteArray whole;
        for (const QByteArray& piece : std::as_const(pieces)) {
            QVERIFY(piece.size() <= 128);
            whole += piece;
        }
        QCOMPARE(whole, QByteArray(300, 'a') + QByteArray(5, 'b'));
    }

    // Qt Test calls the slot with the _data suffix first and then runs its partner once per row.
    // The limit is inclusive, so 4096 bytes pass a limit of 4096 and 4097 do not, and a limit of 0
    // turns the check off.
    void a_reply_past_its_limit_is_refused_data()
    {
        QTest::addColumn<bool>("chunked");  // no length declared: the reading itself has to stop
        QTest::addColumn<int>("body_bytes");
        QTest::addColumn<qint64>("most");
        QTest::addColumn<bool>("refused");
        const int mb25 = 25 * 1024 * 1024;
        QTest::newRow("25 MB for a signature, length declared") << false << mb25 << qint64(4096) << true;
        QTest::newRow("25 MB for a signature, chunked") << true << mb25 << qint64(4096) << true;
        QTest::newRow("25 MB for a JSON reply, chunked") << true << mb25 << kMostReplyBytes << true;
        QTest::newRow("a byte over") << true << 4097 << qint64(4096) << true;
        QTest::newRow("exactly the limit") << false << 4096 << qint64(4096) << false;
        QTest::newRow("exactly the limit, chunked") << true << 4096 << qint64(4096) << false;
        QTest::newRow("no limit") << true << mb25 << qint64(0) << false;
    }
    void a_reply_past_its_limit_is_refused()
    {
        QFETCH(bool, chunked);
        QFETCH(int, body_bytes);
        QFETCH(qint64, most);
        QFETCH(bool, refused);
        LoopbackHttpServer server;
        server.set_reply({200, "application/octet-stream",
                          LoopbackHttpServer::cut(QByteArray(body_bytes, 'x'), 64 * 1024), 0, chunked});
        HttpSession session(program_tls_configuration());
        HttpCall call;
        call.url = QUrl(server.base_url("/f/u.exe.sig"));
        call.most_bytes = most;
        const HttpReply reply = session.exchange(call);
        if (!refused) {
            QVERIFY(!reply.failure);
            QCOMPARE(reply.body.size(), body_bytes);
            return;
        }
        QVERIFY(reply.failure);
        QCOMPARE(reply.failure->kind, QStringLiteral("TooLarge"));
        // A refused reply may still carry the part read so far, but never more than the limit.
        QVERIFY2(reply.body.size() <= most, qPrintable(QString::number(reply.body.size())));
    }

    void calls_from_many_threads_run_side_by_side()
    {
        LoopbackHttpServer server;
        server.set_reply({200, "application/json", {"{", "}"}, 300, false});
        HttpSession session(program_tls_configuration());
        HttpCall call;
        call.url = QUrl(server.base_url("/slow"));
        std::atomic<int> whole{0};
        QElapsedTimer waited;
        waited.start();
        std::vector<std::thread> threads;
        for (int i = 0; i < 4; ++i) {
            // The workers share one session and one call by reference and just count successes,
            // because a failing QCOMPARE in here would return from the lambda and not from the
            // test.
            threads.emplace_back([&] {
                if (session.exchange(call).body == "{}") ++whole;
            });
        }
        // Join before the first check: a failed check returns early, and destroying a std::thread
        // that is still joinable ends the program.
        for (std::thread& thread : threads) thread.join();
        QCOMPARE(whole.load(), 4);
        QVERIFY2(waited.elapsed() < 4 * 600, qPrintable(QString::number(waited.elapsed())));
    }

    void a_session_that_has_shut_down_cancels_at_once()
    {
        HttpSession session(program_tls_configuration());
        session.shut_down();
        HttpCall call;
        call.url = QUrl(QStringLiteral("http://127.0.0.1:1/"));
        // A late call still gets a reply, and its kind is Cancelled and not a connection error,
        // which shows that the shutdown decided the outcome.
        const HttpReply reply = session.exchange(call);
        QVERIFY(reply.failure);
        QCOMPARE(reply.failure->kind, QStringLiteral("Cancelled"));
    }
};

// Starts a QCoreApplication without a GUI. The .moc include after it is needed because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(HttpSessionTest)
#include "test_http_session.moc"
